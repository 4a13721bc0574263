#include "weapons/ScriptHolder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/GameData.h"
#include "engine/support/DirectorFixture.h"
#include "shell/StartupConfig.h"
#include "weapons/PropEasing.h"
#include "zelmoCore/SingletonT.h"

namespace {

using zelmo::BulletScriptCompare;
using zelmo::BulletScriptGroupM;
using zelmo::BulletScriptM;
using zelmo::BulletScriptMode;
using zelmo::PropEasingKind;

struct Write {
    int frame;
    int group;
    int prop;
    float value;
    // Lets whole logs be compared at once, order included. Values compare exactly; eased fractions
    // such as 5 * 9 / 30 are checked with EXPECT_NEAR instead.
    bool operator==(const Write&) const = default;
};

// GoogleTest picks this up to print a readable log when two vectors of writes differ.
std::ostream& operator<<(std::ostream& os, const Write& w) {
    return os << "{frame " << w.frame << ", group " << w.group << ", prop " << w.prop << ", " << w.value << "}";
}

// A holder that keeps its properties in a map and records every read and write.
class Recorder : public zelmo::ScriptHolder {
public:
    // The new holder is autoreleased, so it has to be added to the scene, as holder() does, to
    // stay alive.
    static Recorder* create(int objId) {
        auto* r = new Recorder();
        r->init();
        r->objId = objId;
        r->autorelease();
        return r;
    }
    // Property 0 is the group's own tick counter and never reaches the map. The others are shared
    // by all groups, and one not set before reads as 0.
    float getProp(int group, int prop) override {
        ++reads;
        return prop == 0 ? static_cast<float>(getScriptTick(group)) : props[prop];
    }
    eng::Vec2 getPropVec(int, int) override { return {}; }
    // A write to property 0 goes to the group's counter, which is how a rule restarts its cycle.
    // Steps of a running easing arrive here too and are logged like direct writes.
    void setProp(int group, int prop, float value, const eng::Vec2&) override {
        if (prop == 0) setScriptTick(group, value);
        else props[prop] = value;
        writes.push_back({frame, group, prop, value});
    }
    int getObjID() override { return objId; }
    void update(float) override {
        // Raised before execute(), so the first run is logged as frame 1 and agrees with the
        // counter, which also shows 1 then.
        ++frame;
        execute();
    }
    // Bypasses getProp, so looking at a counter does not add to reads.
    int tick(int group) const { return getScriptTick(group); }

    int objId = 0;
    int frame = 0;
    int reads = 0;
    std::map<int, float> props;
    std::vector<Write> writes;
};

BulletScriptM rule(int prop, BulletScriptMode mode, float target, int duration, PropEasingKind easing) {
    BulletScriptM r;
    r.prop = prop;
    r.mode = mode;
    r.target = target;
    r.duration = duration;
    r.easing = easing;
    return r;
}

// Takes and returns the rule by value, so calls can be nested: when(when(r, ...), ...) fills
// condition slots 0 and 1 and leaves conditionCount at 2.
BulletScriptM when(BulletScriptM r, int prop, BulletScriptCompare compare, float value) {
    r.conditions[r.conditionCount++] = {prop, compare, value};
    return r;
}

class Scripts : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = runScene();
        SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Standard);
        SingletonT<GameData>::getInstance()->clearChargeFlags();
    }
    // Puts the shared screen type back, since Tall would shift targets in later tests.
    void TearDown() override {
        SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Standard);
        DirectorTest::TearDown();
    }
    Recorder* holder(const std::vector<BulletScriptGroupM>& groups, int objId = 0) {
        // The holder gets a bare pointer into this member, not into the caller's temporary list. A
        // second call replaces the contents, so take the earlier holder out of the scene first.
        groups_ = groups;
        Recorder* r = Recorder::create(objId);
        r->setScriptEnv(static_cast<int>(groups_.size()), groups_.data());
        scene->addChild(r);
        r->scheduleUpdate();
        return r;
    }
    std::vector<float> valuesOf(const Recorder* r, int prop) const {
        std::vector<float> v;
        for (const Write& w : r->writes)
            if (w.prop == prop) v.push_back(w.value);
        return v;
    }

    eng::Scene* scene = nullptr;
    std::vector<BulletScriptGroupM> groups_;
};

TEST_F(Scripts, TwoRuleCycleFiresOncePerCycleAndResetsTheCounter) {
    BulletScriptGroupM g;
    // Greater than 60 first holds at 61, the tick on which the next rule resets the counter, so
    // property 5 is written once per cycle, just before the reset.
    g.scripts.push_back(when(rule(5, BulletScriptMode::SetTo, 1, 0, PropEasingKind::Immediate), 0,
                             BulletScriptCompare::Greater, 60));
    g.scripts.push_back(when(rule(0, BulletScriptMode::SetTo, 0, 0, PropEasingKind::Immediate), 0,
                             BulletScriptCompare::Equal, 61));
    Recorder* r = holder({g});
    EXPECT_EQ(r->tick(0), 0);
    frames(1);
    EXPECT_EQ(r->tick(0), 1) << "the first run sees 1";
    frames(60);
    EXPECT_EQ(r->tick(0), 0) << "reset on frame 61";
    frames(1);
    EXPECT_EQ(r->tick(0), 1);
    frames(61);
    // The counter is 0 at the end of frame 61 and 1 in frame 62, so it reaches 61 again in frame
    // 122.
    EXPECT_EQ(r->writes, (std::vector<Write>{{61, 0, 5, 1}, {61, 0, 0, 0}, {122, 0, 5, 1}, {122, 0, 0, 0}}));
}

TEST_F(Scripts, ConditionsComparisonsAndGroupsInOrder) {
    // Group 1 fires on its own counter; an unknown comparison never passes; all conditions
    // must hold.
    BulletScriptGroupM quiet;
    BulletScriptGroupM g;
    g.scripts.push_back(when(rule(3, BulletScriptMode::SetTo, 1, 0, PropEasingKind::Immediate), 0,
                             BulletScriptCompare::Less, 3));
    g.scripts.push_back(when(rule(4, BulletScriptMode::SetTo, 1, 0, PropEasingKind::Immediate), 0,
                             static_cast<BulletScriptCompare>(9), 0));
    // Never fires: in frame 2 the counter matches, but the first rule has set property 3 to 1, not
    // 2.
    g.scripts.push_back(when(when(rule(6, BulletScriptMode::SetTo, 1, 0, PropEasingKind::Immediate), 0,
                                  BulletScriptCompare::Equal, 2),
                             3, BulletScriptCompare::Equal, 2));
    // With no conditions the rule fires in every frame.
    g.scripts.push_back(rule(7, BulletScriptMode::SetTo, 1, 0, PropEasingKind::Immediate));
    Recorder* r = holder({quiet, g});
    frames(3);
    // Less than 3 holds for ticks 1 and 2 only, so frame 3 has just the unconditional write. The
    // empty group 0 writes nothing, yet its counter still runs.
    EXPECT_EQ(r->writes, (std::vector<Write>{{1, 1, 3, 1}, {1, 1, 7, 1}, {2, 1, 3, 1}, {2, 1, 7, 1}, {3, 1, 7, 1}}));
    EXPECT_EQ(r->tick(0), 3);
    EXPECT_EQ(r->tick(1), 3);
}

TEST_F(Scripts, AddByEasesOverItsFramesAndRestartsFromTheCurrentValue) {
    BulletScriptGroupM g;
    g.scripts.push_back(when(rule(7, BulletScriptMode::AddBy, 5, 30, PropEasingKind::Linear), 0,
                             BulletScriptCompare::Equal, 1));
    g.scripts.push_back(when(rule(7, BulletScriptMode::AddBy, 5, 30, PropEasingKind::Linear), 0,
                             BulletScriptCompare::Equal, 11));
    Recorder* r = holder({g});
    // Set before the first frame, because the easing takes its start value when the rule fires.
    r->props[7] = 90.f;
    frames(1);
    EXPECT_EQ(valuesOf(r, 7), (std::vector<float>{90.f})) << "progress 0 in the frame it fires";
    frames(9);
    EXPECT_NEAR(r->props[7], 90.f + 5.f * 9 / 30, 1e-4);
    // Frame 11: the running easing steps once more, then the second rule restarts from there.
    frames(1);
    const float restartFrom = 90.f + 5.f * 10 / 30;
    EXPECT_NEAR(r->props[7], restartFrom, 1e-4);
    EXPECT_EQ(r->getNumberOfRunningActions(), 1u) << "the new easing replaced the old one";
    frames(15);
    EXPECT_NEAR(r->props[7], restartFrom + 5.f * 15 / 30, 1e-4);
    // Only 15 of the 30 steps are left; the extra frames show that the easing stops at its end,
    // about 96.67, and removes itself.
    frames(30);
    EXPECT_NEAR(r->props[7], restartFrom + 5.f, 1e-4);
    EXPECT_EQ(r->getNumberOfRunningActions(), 0u);
}

TEST_F(Scripts, EaseInOutCurve) {
    // The pairs fit 2t² up to the middle and 1 - 2(1 - t)² after it: 0.25 gives 0.125 and 0.75
    // gives 0.875. An unknown kind behaves as Linear.
    const float cases[][2] = {{0.f, 0.f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1.f, 1.f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(zelmo::PropEasing::ease(PropEasingKind::EaseInOut, c[0]), c[1]);
        EXPECT_FLOAT_EQ(zelmo::PropEasing::ease(PropEasingKind::Linear, c[0]), c[0]);
        EXPECT_FLOAT_EQ(zelmo::PropEasing::ease(static_cast<PropEasingKind>(7), c[0]), c[0]);
    }
    BulletScriptGroupM g;
    g.scripts.push_back(when(rule(8, BulletScriptMode::SubtractBy, 8, 4, PropEasingKind::EaseInOut), 0,
                             BulletScriptCompare::Equal, 1));
    Recorder* r = holder({g});
    r->props[8] = 10.f;
    frames(6);
    // Progress 0, 0.25, 0.5, 0.75 and 1 eases to 0, 0.125, 0.5, 0.875 and 1; times 8 that takes 0,
    // 1, 4, 7 and 8 from 10. The sixth frame writes nothing.
    EXPECT_EQ(valuesOf(r, 8), (std::vector<float>{10.f, 9.f, 6.f, 3.f, 2.f}));
}

TEST_F(Scripts, NegativeTargetsOnlyMarkTheChargeFlag) {
    GameData* data = SingletonT<GameData>::getInstance();
    // Flags exist for ids 0 to 199. The ids 200 and -1 lie just outside, and asking for them must
    // give false.
    for (int id : {0, 199, 200, -1}) {
        SCOPED_TRACE(id);
        BulletScriptGroupM g;
        g.scripts.push_back(when(rule(7, BulletScriptMode::SetTo, -30, 10, PropEasingKind::Linear), 0,
                                 BulletScriptCompare::Equal, 1));
        Recorder* r = holder({g}, id);
        frames(3);
        EXPECT_TRUE(r->writes.empty());
        EXPECT_EQ(r->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(data->getChargeFlag(id), id >= 0 && id < 200);
        r->removeFromParent();
    }
    EXPECT_FALSE(data->getChargeFlag(1));
    // An immediate rule sets the negative value like any other.
    BulletScriptGroupM g;
    g.scripts.push_back(when(rule(7, BulletScriptMode::AddBy, -30, 10, PropEasingKind::Immediate), 0,
                             BulletScriptCompare::Equal, 1));
    // The loop left flags 0 and 199 set.
    data->clearChargeFlags();
    Recorder* r = holder({g}, 5);
    frames(1);
    // Property 7 starts at 0, so adding and setting would look alike here; the tall screen cases
    // tell them apart.
    EXPECT_EQ(valuesOf(r, 7), (std::vector<float>{-30.f}));
    EXPECT_FALSE(data->getChargeFlag(5));
}

TEST_F(Scripts, TallScreensLiftSetToTargetsOnTheYPosition) {
    struct Case {
        const char* what;
        bool tall;
        int prop;
        BulletScriptMode mode;
        PropEasingKind easing;
        float expected;  // the value the rule ends at, from 100
    };
    const BulletScriptMode other = static_cast<BulletScriptMode>(5);
    // The lift of 420 is the tall frame's 2340 less the design height of 1920. It applies to
    // property 2 only: an eased SetTo ends at 720, while an eased AddBy ends at 100 + 300 = 400
    // without it.
    const Case cases[] = {
        {"tall, set to, immediate", true, 2, BulletScriptMode::SetTo, PropEasingKind::Immediate, 300.f + 420.f},
        {"tall, add by, immediate: the mode plays no part", true, 2, BulletScriptMode::AddBy,
         PropEasingKind::Immediate, 300.f + 420.f},
        {"tall, set to, eased", true, 2, BulletScriptMode::SetTo, PropEasingKind::Linear, 300.f + 420.f},
        {"tall, add by, eased", true, 2, BulletScriptMode::AddBy, PropEasingKind::Linear, 400.f},
        {"tall, unknown mode, eased", true, 2, other, PropEasingKind::Linear, 300.f},
        {"tall, x position", true, 1, BulletScriptMode::SetTo, PropEasingKind::Linear, 300.f},
        {"standard, set to, immediate", false, 2, BulletScriptMode::SetTo, PropEasingKind::Immediate, 300.f},
        {"standard, set to, eased", false, 2, BulletScriptMode::SetTo, PropEasingKind::EaseInOut, 300.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setFrameSize(1080.f, c.tall ? 2340.f : 1920.f);
        view->setDesignResolutionSize(1080.f, 1920.f,
                                      c.tall ? eng::ResolutionPolicy::FIXED_WIDTH : eng::ResolutionPolicy::SHOW_ALL);
        SingletonT<StartupConfig>::getInstance()->setResolutionType(c.tall ? StartupConfig::Tall
                                                                           : StartupConfig::Standard);
        BulletScriptGroupM g;
        g.scripts.push_back(when(rule(c.prop, c.mode, 300, 4, c.easing), 0, BulletScriptCompare::Equal, 1));
        Recorder* r = holder({g});
        r->props[c.prop] = 100.f;
        // The rule fires in frame 1 and its 4 steps end in frame 5, so six frames cover the eased
        // cases as well.
        frames(6);
        EXPECT_FLOAT_EQ(r->props[c.prop], c.expected);
        r->removeFromParent();
    }
}

TEST_F(Scripts, HolderWithoutScriptsTouchesNothing) {
    Recorder* r = holder({});
    frames(5);
    EXPECT_EQ(r->getScriptGroupCount(), 0);
    EXPECT_EQ(r->reads, 0);
    EXPECT_TRUE(r->writes.empty());
    EXPECT_EQ(r->tick(0), 0);

    // A new set starts from zero; resetting zeroes the counters again.
    BulletScriptGroupM g;
    // Two groups without rules are enough, as counters advance even when nothing can fire.
    groups_ = {g, g};
    r->setScriptEnv(2, groups_.data());
    frames(4);
    EXPECT_EQ(r->tick(1), 4);
    r->resetScriptRuntime();
    EXPECT_EQ(r->tick(0), 0);
    EXPECT_EQ(r->tick(1), 0);
    // Takes the scripts away from a holder that is still scheduled; the next frames must run with
    // no groups and a null pointer.
    r->setScriptEnv(0, nullptr);
    frames(2);
    EXPECT_EQ(r->getScriptGroupCount(), 0);
}

}  // namespace
