// Kept particle groups: one played again plays frame for frame as a new one, a group that cannot
// be kept is built each time, a library read again lets the kept ones go, and playing a kept
// group again allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "effects/ParticleGroup.h"
#include "effects/ParticleGroupPool.h"
#include "effects/ParticleSystemExtend.h"
#include "engine/base/Random.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/support/CountingNew.h"
#include "support/EffectFixture.h"

namespace {

using effecttest::EffectTest;
using effecttest::library;

// Everything a frame shows of a group: where each emitter is, what it draws (its quads, byte for
// byte) and which nodes are still there.
std::string look(const ParticleGroup* group) {
    std::string out;
    auto put = [&out](const void* bytes, size_t size) { out.append(static_cast<const char*>(bytes), size); };
    const eng::Vec2 at = group->getPosition();
    put(&at, sizeof at);
    out += group->isVisible() ? 'v' : 'h';
    out += group->getParent() ? 'p' : '-';
    for (const auto& [layerName, layer] : group->layers) {
        out += layerName + ":" + std::to_string(layer->aliveEmitters) + "/" +
               std::to_string(layer->runningEmitters);
        for (const auto& [name, emitter] : layer->emitters) {
            const int n = emitter->getParticleCount();
            out += name + "#" + std::to_string(n) + "z" + std::to_string(emitter->getLocalZOrder());
            put(emitter->getQuads(), sizeof(eng::V3F_C4B_T2F_Quad) * static_cast<size_t>(n));
        }
    }
    return out;
}

// Where two plays first differ ("" when they do not), told by frame and the readable part.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    auto readable = [](const std::string& look) {
        std::string out;
        for (char c : look)
            out += c >= 'a' && c <= 'z' ? c : c >= '0' && c <= '9' ? c : c == '#' || c == '/' ? c : '.';
        return out.substr(0, 160);
    };
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "frame " + std::to_string(i) + ": " + readable(a[i]) + " | " + readable(b[i]);
    if (a.size() != b.size())
        return "frames " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    return "";
}

class PoolTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        ASSERT_TRUE(library()->initWithFile("ParticleEx/particle.bin"));
    }
    // Plays the group at a fixed point with fixed draws until it has left its parent; one look
    // per frame.
    std::vector<std::string> play(ParticleGroup* group) {
        std::srand(7);
        eng::RandomHelper::seed(7);
        group->setPosition(300.f, 500.f);
        scene->addChild(group, 3);
        group->retain();
        std::vector<std::string> looks;
        for (int frame = 0; frame < 240; ++frame) {
            frames(1);
            if (!group->getParent()) break;
            looks.push_back(look(group));
        }
        looks.push_back(group->getParent() ? "still playing" : "left");
        group->release();
        return looks;
    }
};

TEST_F(PoolTest, AKeptGroupPlaysAgainExactlyAsANewOne) {
    for (const char* name : {"explosion1", "explosion2", "explosion3"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> expected = play(library()->createParticleGroupByName(name));
        ASSERT_GT(expected.size(), 5u);
        ASSERT_EQ(expected.back(), "left");

        ParticleGroupPool pool;
        ParticleGroup* kept = pool.take(name);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->getKeeper(), &pool);
        EXPECT_EQ(firstDifference(play(kept), expected), "");
        EXPECT_EQ(pool.getIdleCount(name), 1u);  // back, put back as built
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(pool.take(name), kept);
            EXPECT_EQ(firstDifference(play(kept), expected), "") << "round " << round;
        }
    }
}

TEST_F(PoolTest, ATakenGroupLooksAsBuiltAndIdleOnesAreNotScheduled) {
    ParticleGroupPool pool;
    pool.prepare("explosion2", 2);
    EXPECT_EQ(pool.getIdleCount("explosion2"), 2u);
    ParticleGroup* g = pool.take("explosion2");
    // Not yet played: no clock holds its emitters (a paused entry would still be walked each frame).
    auto scheduled = [this](const ParticleGroup* group) {
        int n = 0;
        for (const auto& [layerName, layer] : group->layers)
            for (const auto& [name, emitter] : layer->emitters)
                n += director->getScheduler()->isUpdateScheduled(emitter);
        return n;
    };
    EXPECT_EQ(scheduled(g), 0);
    play(g);
    ASSERT_EQ(pool.getIdleCount("explosion2"), 2u);
    EXPECT_EQ(scheduled(g), 0);
    const size_t updates = director->getScheduler()->getUpdateCount();
    ParticleGroup* again = pool.take("explosion2");
    EXPECT_EQ(director->getScheduler()->getUpdateCount(), updates);  // nothing runs until it enters
    ParticleGroup* built = library()->createParticleGroupByName("explosion2");
    EXPECT_EQ(look(again), look(built));
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->aliveLayers, built->aliveLayers);
    EXPECT_EQ(again->runningLayers, built->runningLayers);
}

TEST_F(PoolTest, GroupsThatFollowAPathOrLoopAreBuiltEachTime) {
    // The packed library's "trail_spawner" follows a path; "glow_loop" never finishes.
    ParticleGroupPool pool;
    for (const char* name : {"trail_spawner", "glow_loop"}) {
        ParticleGroup* a = pool.take(name);
        ASSERT_NE(a, nullptr) << name;
        a->retain();
        ParticleGroup* b = pool.take(name);
        EXPECT_NE(a, b) << name;
        EXPECT_EQ(a->getKeeper(), nullptr) << name;
        pool.prepare(name, 3);
        EXPECT_EQ(pool.getIdleCount(name), 0u) << name;
        a->release();
    }
    EXPECT_EQ(pool.take("no such group"), nullptr);
}

TEST_F(PoolTest, ALibraryReadAgainLetsTheKeptGroupsGo) {
    ParticleGroupPool pool;
    ParticleGroup* taken = pool.take("explosion1");
    taken->retain();
    pool.prepare("explosion1", 2);
    ASSERT_TRUE(library()->initWithFile("ParticleEx/particle.bin"));
    ParticleGroup* next = pool.take("explosion1");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, taken);
    EXPECT_EQ(next->getKeeper(), &pool);
    EXPECT_EQ(pool.getIdleCount("explosion1"), 0u);  // the two waiting ones were let go
    EXPECT_EQ(taken->getKeeper(), nullptr);          // and the one out is no longer kept
    taken->release();
    EXPECT_EQ(firstDifference(play(next), play(library()->createParticleGroupByName("explosion1"))), "");
}

TEST_F(PoolTest, PlayingAKeptGroupAgainAllocatesNothing) {
    ParticleGroupPool pool;
    for (const char* name : {"explosion1", "explosion2", "explosion3"}) play(pool.take(name));
    const long before = counting_new::allocations.load();
    for (int round = 0; round < 3; ++round)
        for (const char* name : {"explosion1", "explosion2", "explosion3"}) {
            ParticleGroup* g = pool.take(name);
            scene->addChild(g, 3);
            for (int frame = 0; frame < 240 && g->getParent(); ++frame) frames(1);
        }
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    EXPECT_EQ(pool.getIdleCount("explosion2"), 1u);
}

// Every kept group playing at once, more emitters on stage than ever before: with room readied
// for the kept emitters, neither the stage's list of emitters nor the clock's updates grow.
TEST_F(PoolTest, EveryKeptGroupPlayingAtOnceAllocatesNothingWithRoomReadied) {
    constexpr int kEach = 12;
    ParticleGroupPool pool;
    for (const char* name : {"explosion1", "explosion2", "explosion3"}) pool.prepare(name, kEach);
    ASSERT_GT(pool.getKeptEmitterCount(), 3u * kEach);
    ParticleSystemExtend::readyRoom(director->getScheduler(), pool.getKeptEmitterCount());
    scene->reserveChildren(scene->getChildrenCount() + 3 * kEach);
    // The scene's own scratch (its children's order, the walks' snapshots) grows once in a
    // program: warm it with plain trees, so what is counted is the emitters' room alone.
    std::vector<eng::Node*> plain;
    for (int n = 0; n < 3 * kEach; ++n) {
        eng::Node* tree = eng::Node::create();
        for (int i = 0; i < 16; ++i) {
            eng::Node* branch = eng::Node::create();
            for (int j = 0; j < 16; ++j) branch->addChild(eng::Node::create());
            tree->addChild(branch, 16 - i);  // out of order: the sort moves them
        }
        scene->addChild(tree, 3);
        plain.push_back(tree);
    }
    frames(1);
    for (eng::Node* tree : plain) tree->removeFromParent();
    frames(1);
    const long before = counting_new::allocations.load();
    for (int n = 0; n < kEach; ++n)
        for (const char* name : {"explosion1", "explosion2", "explosion3"})
            scene->addChild(pool.take(name), 3);
    for (int frame = 0; frame < 240 && pool.getIdleCount("explosion1") < kEach; ++frame) frames(1);
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    for (const char* name : {"explosion1", "explosion2", "explosion3"})
        EXPECT_EQ(pool.getIdleCount(name), kEach);
}

}  // namespace
