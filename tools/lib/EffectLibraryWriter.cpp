/*
 * Serialises an effect library into a string of untagged, mostly big-endian fields. The static
 * write drives it: it makes a writer for the source's version, emits the sections in a fixed order
 * and calls one record method per entry, and those build on the small encoders that append to the
 * shared buffer. Since fields carry no names, a reader finds them by position alone, so the order
 * of calls is the file format. Version tests decide which sections and fields appear.
 */
#include "tools/lib/EffectLibraryWriter.h"

#include <cmath>
#include <limits>

namespace tools {

// Records go behind the existing ones and equal names are not merged. The argument must be a
// different object, because a vector cannot insert a range of its own elements.
void EffectLibrarySource::append(const EffectLibrarySource& o) {
    auto add = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    add(packedTextures, o.packedTextures);
    add(groups, o.groups);
    add(particleDatas, o.particleDatas);
    add(createZones, o.createZones);
    add(clipTextures, o.clipTextures);
    add(dynamicTextures, o.dynamicTextures);
    add(paths, o.paths);
}

// --- Encodings --------------------------------------------------------------------------------

void EffectLibraryWriter::int16(int v) {
    // int8 keeps the low eight bits, so just the low 16 bits of v are written: 0x12345 gives 23
    // 45, and -2 gives FF FE.
    int8(v >> 8);
    int8(v);
}

// The wide parameter takes container sizes and packed pairs without a narrowing step at the call;
// the low 32 bits are what is stored.
void EffectLibraryWriter::int32(int64_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) int8(static_cast<int>(u >> shift));
}

// Low byte first. Zone words and the integers of path point events use this order, unlike the rest
// of the file.
void EffectLibraryWriter::int32LE(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift <= 24; shift += 8) int8(static_cast<int>(u >> shift));
}

// For example, 1.25 is e = 2 and m = 125, written as 02 00 00 00 7D.
void EffectLibraryWriter::dec(uint8_t e, int32_t m) {
    int8(e);
    int32(m);
}

// Tries exponents from 0 upwards and stops at the first that converts back exactly. For 0.5, e = 0
// rounds to 1 and fails, while e = 1 gives m = 5 and fits. The value has to be finite, as infinity
// and NaN have no such form.
void EffectLibraryWriter::dec(float v) {
    for (int e = 0; e <= 9; ++e) {
        const double scaled = std::round(static_cast<double>(v) * std::pow(10.0, e));
        // Once the mantissa exceeds 32 bits a larger exponent can only make it bigger, so the
        // search ends.
        if (std::fabs(scaled) > std::numeric_limits<int32_t>::max()) break;
        const auto m = static_cast<int32_t>(scaled);
        if (static_cast<float>(m / std::pow(10.0, e)) == v) return dec(static_cast<uint8_t>(e), m);
    }
    // Not exact in 32 bits: the nearest value with the most digits that fit.
    int e = 9;
    while (e > 0 && std::fabs(static_cast<double>(v) * std::pow(10.0, e)) > std::numeric_limits<int32_t>::max()) --e;
    // Very small values end up here: 1e-12 keeps e = 9 and its mantissa rounds to 0, so it is
    // written as zero.
    dec(static_cast<uint8_t>(e), static_cast<int32_t>(std::round(static_cast<double>(v) * std::pow(10.0, e))));
}

// The prefix is a byte count kept in 16 bits, so a string may have at most 65535 bytes.
void EffectLibraryWriter::str(const std::string& s) {
    int16(static_cast<int>(s.size()));
    out_ += s;
}

// --- Records ----------------------------------------------------------------------------------

void EffectLibraryWriter::packedInfo(const PackedInfo& p) {
    str(p.name);
    str(p.imageFile);
    int32(static_cast<int64_t>(p.frames.size()));
    for (const auto& [name, rects] : p.frames) {
        str(name);
        int32(static_cast<int64_t>(rects.size()));
        for (const auto& r : rects) {
            // Two 16-bit halves share one word: x = 3, y = 5 gives 0x00030005. The mask stops the
            // sign bits of a negative y from overwriting x.
            int32((static_cast<int64_t>(r.x) << 16) | (r.y & 0xFFFF));
            int32((static_cast<int64_t>(r.width) << 16) | (r.height & 0xFFFF));
        }
    }
}

// Writes the tree depth first. Each emitter is followed at once by the count of its children, and
// a count of 0 ends that branch.
void EffectLibraryWriter::emitterList(const std::map<std::string, ParticleEmitterEditorData>& emitters) {
    int32(static_cast<int64_t>(emitters.size()));
    for (const auto& [name, e] : emitters) {
        str(e.name);
        dec(e.x);
        dec(e.y);
        int32(e.zOrder);
        if (version_ >= 103) str(e.pathName);
        emitterList(e.children);
    }
}

void EffectLibraryWriter::group(const ParticleGroupEditorData& g) {
    str(g.name);
    str("");
    dec(g.x);
    dec(g.y);
    int32(g.zOrder);
    if (version_ >= 103) str(g.pathName);
    int32(static_cast<int64_t>(g.layers.size()));
    for (const auto& [name, l] : g.layers) {
        str(l.name);
        str("");
        dec(l.x);
        dec(l.y);
        int32(l.zOrder);
        if (version_ >= 103) str(l.pathName);
        emitterList(l.emitters);
    }
}

void EffectLibraryWriter::event(const EventData& e) {
    // callbackId is held as a float but stored as a whole number, so a fraction would be dropped.
    int32(static_cast<int64_t>(e.callbackId));
    dec(e.percent);
    str(e.text1);
    int32(e.intValue);
    dec(e.floatValue);
    str(e.text2);
}

void EffectLibraryWriter::particleData(const ExtendParticleData& d) {
    str(d.label);
    str(d.namePath);
    str(d.pathName);
    str(d.textureFile);
    if (version_ >= 106) str(d.packedName);
    str(d.deathGroupName);
    if (version_ >= 101) str(d.createZoneName);
    flag(d.rotationIsDir);
    flag(d.loopForever);
    int8(d.emitterMode);
    int8(d.positionType);
    int32(d.totalParticles);
    dec(d.duration);
    int32(d.loopCount);
    int8(d.zoneShape);
    flag(d.zoneOutlineOnly);
    flag(d.autoRemoveOnFinish);
    flag(d.separateXYSize);
    int16(static_cast<int>(d.blendFunc.src));
    int16(static_cast<int>(d.blendFunc.dst));
    flag(d.continuousEmission);
    if (version_ >= 101) int8(d.endColorMode);
    if (version_ >= 105)
        for (bool f : {d.oneStartColorPerBatch, d.oneStartSizePerBatch, d.constantSize, d.evenSpread, d.inheritAngle,
                       d.inheritSpeed, d.inheritColor})
            flag(f);
    if (version_ >= 102) {
        str(d.dynamicTextureName);
        // System events come first, then particle events, each list with its own count.
        for (const auto* list : {&d.systemEvents, &d.particleEvents}) {
            int32(static_cast<int64_t>(list->size()));
            for (const auto& e : *list) event(e);
        }
    }
    // The number of timelines takes 16 bits, while the number of points in each takes 32.
    int16(static_cast<int>(d.timeLines.size()));
    for (const auto& [type, line] : d.timeLines) {
        int16(type);
        dec(line.extra1);
        dec(line.extra2);
        int32(static_cast<int64_t>(line.points.size()));
        for (const auto& p : line.points) {
            dec(p.percent);
            dec(p.value);
        }
    }
}

void EffectLibraryWriter::zone(const ParticleCustomCreateZoneData& z) {
    str(z.name);
    int16(static_cast<int>(z.originX));
    int16(static_cast<int>(z.originY));
    int32(static_cast<int64_t>(z.words.size()));
    // The words are little-endian although the origin and the count before them are big-endian:
    // 0x00030005 goes out as 05 00 03 00.
    for (uint32_t w : z.words) int32LE(static_cast<int32_t>(w));
}

void EffectLibraryWriter::clipTexture(const ParticleClipTextureData& c) {
    str(c.name);
    str(c.imageFile);
    int32(c.columns);
    int32(c.rows);
}

void EffectLibraryWriter::dynamicTexture(const ParticleDynamicTextrueData& d) {
    str(d.name);
    str(d.textureName);
    int8(d.playMode);
    flag(d.randomStartFrame);
    int32(static_cast<int64_t>(d.sequence.size()));
    for (const auto& s : d.sequence) {
        int16(s.cell);
        int16(s.ticks);
    }
}

void EffectLibraryWriter::path(const PathData& p) {
    str(p.name);
    vec(p.startOffset, 3);
    vec(p.startSpread, 3);
    flag(p.loopForever);
    int32(p.repeatCount);
    int8(p.easeType);
    if (version_ >= 104) flag(p.randomEachCycle);
    int32(static_cast<int64_t>(p.points.size()));
    for (const auto& pt : p.points) {
        int8(pt.moveKind);
        dec(pt.duration);
        dec(pt.durationSpread);
        int8(pt.easeType);
        // Six vectors of three decimals at five bytes each, 90 bytes in all.
        for (const float* v : {pt.move, pt.moveSpread, pt.control1, pt.control1Spread, pt.control2, pt.control2Spread})
            vec(v, 3);
        // Rotate, scale and skew are written in full even when switched off, so no field here
        // depends on a flag. Skew has two components where the others have three.
        flag(pt.rotateRelative);
        flag(pt.rotateOn);
        int8(pt.rotateEase);
        vec(pt.rotate, 3);
        vec(pt.rotateSpread, 3);
        flag(pt.scaleRelative);
        flag(pt.scaleOn);
        int8(pt.scaleEase);
        vec(pt.scale, 3);
        vec(pt.scaleSpread, 3);
        flag(pt.skewRelative);
        flag(pt.skewOn);
        int8(pt.skewEase);
        vec(pt.skew, 2);
        vec(pt.skewSpread, 2);
        int16(static_cast<int>(pt.events.size()));
        // These events are not passed to event(): they carry no percent, and their integer is
        // little-endian.
        for (const auto& e : pt.events) {
            int32(static_cast<int64_t>(e.callbackId));
            str(e.text1);
            int32LE(e.intValue);
            dec(e.floatValue);
            str(e.text2);
        }
    }
}

// Sections the version lacks are dropped without notice, so version 100 stores just groups and
// particle data.
std::string EffectLibraryWriter::write(const EffectLibrarySource& s) {
    EffectLibraryWriter w(s.version);
    const int v = s.version;
    w.int16(v);
    if (v >= 105) w.str(s.headerText);
    if (v >= 106) {
        w.int32(static_cast<int64_t>(s.packedTextures.size()));
        for (const auto& p : s.packedTextures) w.packedInfo(p);
    }
    w.int32(static_cast<int64_t>(s.groups.size()));
    for (const auto& g : s.groups) w.group(g);
    w.int32(static_cast<int64_t>(s.particleDatas.size()));
    for (const auto& d : s.particleDatas) w.particleData(d);
    if (v >= 101) {
        // From here on the section counts are 16 bits wide; those of packed textures, groups and
        // particle data are 32.
        w.int16(static_cast<int>(s.createZones.size()));
        for (const auto& z : s.createZones) w.zone(z);
    }
    if (v >= 102) {
        w.int16(static_cast<int>(s.clipTextures.size()));
        for (const auto& c : s.clipTextures) w.clipTexture(c);
        w.int16(static_cast<int>(s.dynamicTextures.size()));
        for (const auto& d : s.dynamicTextures) w.dynamicTexture(d);
    }
    if (v >= 103) {
        w.int16(static_cast<int>(s.paths.size()));
        for (const auto& p : s.paths) w.path(p);
    }
    return w.bytes();
}

}  // namespace tools
