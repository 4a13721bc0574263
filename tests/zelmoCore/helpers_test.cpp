// Creation templates, the global configuration's path patterns and the liveness token.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "zelmoCore/BaseScene.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/SelfWatcher.h"

namespace {

// Small node types are built through the creation templates, path patterns are filled, and
// liveness tokens are followed to their end. Probe and ArgProbe share this counter, raised in
// their constructors and lowered in their destructors, so a test can tell a freed object from one
// that still waits in the autorelease pool. The configuration and watcher tests work on local
// values and do not touch it.
int alive = 0;

// Here the arguments of create go to the constructor and init takes none, so the wanted result of
// init has to be stored in ok_.
class Probe : public CreateSimpleT<Probe, eng::Node> {
public:
    explicit Probe(bool ok = true) : ok_(ok) { ++alive; }
    ~Probe() override { --alive; }
    bool init() override { return eng::Node::init() && ok_; }

private:
    bool ok_;
};

// The counterpart of Probe: the object is default-constructed and the arguments of create go to
// init, where a negative value makes it fail.
class ArgProbe : public CreateT<ArgProbe, eng::Node> {
public:
    using eng::Node::init;
    ArgProbe() { ++alive; }
    ~ArgProbe() override { --alive; }
    // Declaring this overload would hide Node::init by name; the using declaration keeps the base
    // version visible beside it.
    bool init(int value) {
        value_ = value;
        return eng::Node::init() && value >= 0;
    }
    int value_ = 0;
};

class TestScene : public CreateT<TestScene, BaseScene> {};

TEST(CreateTemplates, InitFailureGivesNullAndFreesTheObject) {
    eng::Director::getInstance();  // nodes need one
    Probe* good = Probe::create(true);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(Probe::create(false), nullptr);
    ArgProbe* withArg = ArgProbe::create(5);
    ASSERT_NE(withArg, nullptr);
    EXPECT_EQ(withArg->value_, 5);
    EXPECT_EQ(ArgProbe::create(-1), nullptr);
    // Four objects were made, and the two whose init failed are gone before the pool is cleared;
    // only good and withArg remain.
    EXPECT_EQ(alive, 2);
    EXPECT_NE(TestScene::create(), nullptr);
    eng::AutoreleasePool::current().clear();  // auto-released: the pool frees them
    EXPECT_EQ(alive, 0);
}

TEST(GlobleConfig, DefaultsAndPathFilling) {
    GlobleConfig config;
    EXPECT_EQ(config.getDesignSize(), eng::Size(1080, 1920));
    EXPECT_EQ(config.getScenePath("wave1"), "Scene/wave1.sc");
    EXPECT_EQ(config.getAniPath("ship"), "ANIMATION/ship.actor");
    EXPECT_EQ(config.getEffectJsonPath("bomb2"), "EFFECT/bomb2.json");
    EXPECT_EQ(config.getVfsPath("a"), "vfs/a");
    // Only the first %s is filled; a name with conversions stays text.
    EXPECT_EQ(GlobleConfig::formatPath("a/%s/%s", "%d%n"), "a/%d%n/%s");
    EXPECT_EQ(GlobleConfig::formatPath("plain", "x"), "plain");
}

TEST(SelfWatcher, WeakCopiesSeeTheEnd) {
    SelfWatcher::Weak weak;
    {
        SelfWatcher owner;
        weak = owner.watch();
        EXPECT_TRUE(SelfWatcher::isAlive(weak));
        SelfWatcher copy = owner;  // a copy has its own token
        EXPECT_TRUE(SelfWatcher::isAlive(weak));
        // Ends the token of the copy only; the one watched through weak belongs to owner and lives
        // until the block closes.
        copy.release();
        EXPECT_TRUE(SelfWatcher::isAlive(weak));
    }
    EXPECT_FALSE(SelfWatcher::isAlive(weak));

    SelfWatcher pooled;
    auto before = pooled.watch();
    pooled.release();
    // Gives the watcher a fresh token. The one handed out earlier stays dead, so work tied to the
    // former life cannot wake up again.
    pooled.renew();
    EXPECT_FALSE(SelfWatcher::isAlive(before));
    EXPECT_TRUE(SelfWatcher::isAlive(pooled.watch()));
}

}  // namespace
