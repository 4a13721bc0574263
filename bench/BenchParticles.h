/*
 * Builds the source of an effect library in memory: a grid texture, an animation over it and four
 * emitters with a largely common set of time lines. library() fills each emitter through line()
 * and varies it by its index. The parts refer to one another by name, so a renamed one must change
 * wherever it is used.
 */
#pragma once
// The effect library of the particle benchmarks: four kinds of emitter ("bench\\0" to
// "bench\\3") with about `perEmitter` live particles each in steady state (250 by default):
// gravity with a heading turn, radius mode, an outline zone, and an animated grid texture.
#include "effects/ExtendParticleDataManager.h"
#include "tools/lib/EffectLibraryWriter.h"

namespace benchfx {

using TL = ExtendParticleData::TimeLineType;

// Appends the points in the order given, so a second call for the same type adds to the first
// instead of replacing it.
inline void line(ExtendParticleData& d, TL type, std::initializer_list<std::pair<float, float>> points) {
    auto& l = d.timeLines[static_cast<int>(type)];
    for (const auto& [p, v] : points) l.points.push_back({p, v});
}

inline tools::EffectLibrarySource library(int perEmitter = 258) {
    const float count = static_cast<float>(perEmitter);
    tools::EffectLibrarySource s;
    s.clipTextures.push_back({"grid", "ParticleEx/smoke.png", 4, 2});
    s.dynamicTextures.push_back({"anim", 0, true, "grid", {{0, 3}, {1, 3}, {2, 3}, {3, 3}}});
    for (int k = 0; k < 4; ++k) {
        ExtendParticleData d;
        // The text holds a single backslash, so k = 2 gives bench\2, and users must ask for
        // exactly that.
        d.namePath = "bench\\" + std::to_string(k);
        d.blendFunc = {770, 1};
        d.textureFile = "ParticleEx/spark.png";
        d.totalParticles = perEmitter;
        d.duration = 2.f;
        // k = 1 gives emitterMode 1 and zoneShape 0; k = 2 gives emitterMode 0, zoneShape 1 and
        // the outline flag.
        d.emitterMode = k == 1 ? 1 : 0;
        d.zoneShape = k == 2 ? 1 : 0;
        d.zoneOutlineOnly = k == 2;
        // Must equal the dynamic texture's name above, which itself refers to "grid".
        if (k == 3) d.dynamicTextureName = "anim";
        line(d, TL::ParticleCount, {{0, count}, {100, count}});
        line(d, TL::Life, {{0, 1.f}, {100, 1.5f}});
        line(d, TL::LifeVar, {{0, 0.3f}, {100, 0.3f}});
        line(d, TL::Angle, {{0, 90}, {100, 90}});
        line(d, TL::AngleVar, {{0, 180}, {100, 180}});
        line(d, TL::Speed, {{0, 200}, {50, 300}, {100, 150}});
        line(d, TL::GravityY, {{0, -100}, {100, -100}});
        line(d, TL::ZoneWidth, {{0, 100}, {100, 100}});
        line(d, TL::ZoneHeight, {{0, 60}, {100, 60}});
        line(d, TL::StartRadius, {{0, 20}, {100, 20}});
        line(d, TL::EndRadius, {{0, 200}, {100, 200}});
        line(d, TL::RotatePerSecond, {{0, 90}, {100, 90}});
        line(d, TL::StartSize, {{0, 24}, {100, 24}});
        line(d, TL::EndSize, {{0, 4}, {100, 4}});
        line(d, TL::SizeScale, {{0, 100}, {50, 150}, {100, 80}});
        line(d, TL::MoveScale, {{0, 100}, {100, 60}});
        line(d, TL::StartColorR, {{0, 255}, {100, 255}});
        line(d, TL::StartColorA, {{0, 255}, {100, 255}});
        line(d, TL::EndColorA, {{0, 0}, {100, 0}});
        line(d, TL::AlphaOverLife, {{0, 255}, {80, 200}, {100, 0}});
        if (k == 0) line(d, TL::HeadingTurn, {{0, 1}, {100, 3}});
        s.particleDatas.push_back(d);
    }
    return s;
}

}  // namespace benchfx
