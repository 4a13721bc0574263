#pragma once
// Effects under test: a fresh director with a running scene, an effect library written by the
// library writer and read by the game's reader, and emitters bound to its parameter sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleSystemQuadExtend.h"
#include "engine/platform/FileUtils.h"
#include "engine/support/DirectorFixture.h"
#include "tools/lib/EffectLibraryWriter.h"

namespace effecttest {

using TL = ExtendParticleData::TimeLineType;

inline ExtendParticleDataManager* library() { return SingletonT<ExtendParticleDataManager>::getInstance(); }

// A parameter set that emits nothing until given timelines: no loop, premultiplied blending.
inline ExtendParticleData particleSet(const std::string& namePath) {
    ExtendParticleData d;
    d.namePath = namePath;
    d.blendFunc = {1, 771};
    d.loopForever = false;
    return d;
}

inline void timeline(ExtendParticleData& d, TL type, std::initializer_list<std::pair<float, float>> points) {
    ExtendParticleData::TimeLine& line = d.timeLines[static_cast<int>(type)];
    line.points.clear();
    for (const auto& [percent, value] : points) line.points.push_back({percent, value});
}
// A constant timeline.
inline void constant(ExtendParticleData& d, TL type, float value) { timeline(d, type, {{0.f, value}, {100.f, value}}); }

class EffectTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR, true);
        scene = runScene();
        SingletonT<ExtendParticleDataManager>::destroyInstance();
        ParticleSystemExtend::ParticleDebugShowOpacity = 50;
        std::srand(1);
        source.version = 106;
    }
    void TearDown() override {
        DirectorTest::TearDown();
        SingletonT<ExtendParticleDataManager>::destroyInstance();
    }

    // Starts a table case over: an empty source and no library.
    void restart() {
        source = {};
        SingletonT<ExtendParticleDataManager>::destroyInstance();
    }
    // Writes `source` and reads it into the library singleton.
    void load() {
        const std::string bytes = tools::EffectLibraryWriter::write(source);
        ASSERT_TRUE(library()->initWithData(bytes.data(), bytes.size(), "test"));
    }
    ExtendParticleData& add(const std::string& namePath) {
        source.particleDatas.push_back(particleSet(namePath));
        return source.particleDatas.back();
    }
    // An emitter bound to a parameter set of the loaded library, on stage, updated by hand.
    ParticleSystemQuadExtend* emitter(const std::string& namePath, eng::Node* parent = nullptr) {
        ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
        e->setName(namePath);
        e->setNamePath(namePath);
        EXPECT_TRUE(e->initWithExtendParticalDataNamePath(namePath));
        (parent ? parent : scene)->addChild(e);
        return e;
    }
    static void steps(ParticleSystemExtend* e, int n, float dt) {
        for (int i = 0; i < n; ++i) e->update(dt);
    }

    eng::Scene* scene = nullptr;
    tools::EffectLibrarySource source;
};

}  // namespace effecttest
