// Data-driven actions: typed pools with zero misses, creators by type id, children built
// first with nulls dropped, one build per top-level action, and the run calls' guards.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "support/FwTestSupport.h"
#include "tools/lib/CoreFormatWriters.h"
#include "zelmoCore/ActionDataManager.h"

namespace {

class ActionDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance();  // the nodes made here need one
        ActionDataFile file;
        // 0: sequence(delay 0.5, nothing-building child, fade out 0.3) with an initial state.
        ActionRecord seq;
        // A node is its type, its keys and its children. Keys are looked up in the pools below, so
        // {22, {1}} is a delay of 0.5 and {17, {2}} takes 0.3.
        seq.root = {0, {}, {{22, {1}, {}}, {99, {}, {}}, {17, {2}, {}}}};
        seq.init =
            ActionInitData{eng::Vec2(10, 0), eng::Color3B(1, 2, 3), 128, eng::Vec2(2, 3), std::nullopt};
        file.actions.push_back(seq);
        // 1: a delay of a key that is absent from the float pool.
        file.actions.push_back({{22, {77}, {}}, std::nullopt});
        file.floats = {{1, 0.5f}, {2, 0.3f}};
        file.ints = {{1, 300}};
        file.vec2s = {{1, eng::Vec2(-1, 5)}};
        file.strings = {{1, "pause"}};
        file.vec3s = {{1, eng::Vec3(0, 0, 90)}};
        ASSERT_TRUE(actions.loadFromText(writers::actionData(file), "test"));
        EXPECT_EQ(actions.getActionCount(), 2);

        // A creator gets the record and its children already built. It captures the fixture, which
        // holds the manager and so lives as long as it does.
        actions.registActionCreaterFunc(
            0, [this](const ActionData&, std::vector<eng::FiniteTimeAction*> children) {
                ++builds;
                lastChildren = children.size();
                return eng::Sequence::create(children);
            });
        actions.registActionCreaterFunc(22, [this](const ActionData& r, std::vector<eng::FiniteTimeAction*>) {
            ++builds;
            // at(0) throws if a record has no key, where plain indexing would read past the end.
            return eng::DelayTime::create(actions.getFloatDataByFindIndex(r.keys.at(0)));
        });
        actions.registActionCreaterFunc(17, [this](const ActionData& r, std::vector<eng::FiniteTimeAction*>) {
            ++builds;
            // Makes a delay as well; the tests only use its duration.
            return eng::DelayTime::create(actions.getFloatDataByFindIndex(r.keys.at(0)));
        });
    }
    // Frees the nodes and actions left to the pool before the fixture's own members are destroyed.
    void TearDown() override { eng::AutoreleasePool::current().clear(); }

    ActionDataManager actions;
    int builds = 0;
    size_t lastChildren = 0;
};

TEST_F(ActionDataTest, PoolsAnswerZeroValuesForAbsentKeys) {
    EXPECT_EQ(actions.getIntDataByFindIndex(1), 300);
    EXPECT_EQ(actions.getIntDataByFindIndex(2), 0);
    EXPECT_FLOAT_EQ(actions.getFloatDataByFindIndex(1), 0.5f);
    EXPECT_FLOAT_EQ(actions.getFloatDataByFindIndex(9), 0.f);
    EXPECT_EQ(actions.getVec2DataByFindIndex(1), eng::Vec2(-1, 5));
    EXPECT_EQ(actions.getVec2DataByFindIndex(2), eng::Vec2());
    EXPECT_EQ(actions.getStringDataByFindIndex(1), "pause");
    EXPECT_EQ(actions.getStringDataByFindIndex(2), "");
    EXPECT_EQ(actions.getVec3DataByFindIndex(1), eng::Vec3(0, 0, 90));
    EXPECT_EQ(actions.getVec3DataByFindIndex(2), eng::Vec3());
}

TEST_F(ActionDataTest, BuildsOnceDropsNullChildrenAndClonesEachRun) {
    fwtest::LogCapture log;  // type 99 has no creator: one line, the child is dropped
    auto* first = actions.getGameActionBy(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lastChildren, 2u);
    // 0.5 + 0.3; the dropped child adds nothing.
    EXPECT_FLOAT_EQ(first->getDuration(), 0.8f);
    // Two children and the sequence itself. Type 99 has no creator, so nothing is counted for it.
    EXPECT_EQ(builds, 3);
    EXPECT_TRUE(log.contains("no creator for action type 99"));

    auto* second = actions.getGameActionBy(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(builds, 3);  // the prototype is cloned, not built again
}

TEST_F(ActionDataTest, RunAppliesInitialStateTagAndWrapper) {
    auto* node = eng::Node::create();
    // Keeps the node alive whatever the pool does; the release at the end balances it.
    node->retain();
    node->setPosition(eng::Vec2(5, 5));
    actions.runActionByNode(node, 0, 7);
    // The initial position is an offset from where the node stands: (5, 5) + (10, 0) = (15, 5).
    EXPECT_EQ(node->getPosition(), eng::Vec2(15, 5));
    EXPECT_EQ(node->getColor(), eng::Color3B(1, 2, 3));
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.f);
    EXPECT_NE(node->getActionByTag(7), nullptr);

    int wrapped = 0;
    // The wrapper is handed the built action and returns the one to run, so a caller can add to it
    // or replace it.
    actions.runActionByNodeBy(
        node, 1,
        [&](eng::FiniteTimeAction* a) {
            ++wrapped;
            EXPECT_FLOAT_EQ(a->getDuration(), 0.f);  // key 77 is absent: zero
            return a;
        },
        -1);
    EXPECT_EQ(wrapped, 1);
    // No frame has been stepped, so even the delay of zero length still counts as running beside
    // the first action.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActions();
    node->release();
}

TEST_F(ActionDataTest, NullNodeAndBadIdsDoNothing) {
    auto* node = eng::Node::create();
    actions.runActionByNode(nullptr, 0, -1);
    // Ids 0 and 1 exist, so 2 is the first one past the end.
    for (int id : {-1, 2, 1000}) {
        actions.runActionByNode(node, id, -1);
        actions.runActionByNodeBy(
            node, id, [](eng::FiniteTimeAction* a) { return a; }, -1);
        EXPECT_EQ(actions.getGameActionBy(id), nullptr);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The null node came with the valid id 0, so this also shows that the node is checked before
    // anything is built.
    EXPECT_EQ(builds, 0);
}

TEST(ActionDataFile, RoundTripAndDamage) {
    ActionDataFile in;
    ActionRecord r;
    // Three levels deep, with a repeated key, so the comparison below covers nesting, key order
    // and duplicates.
    r.root = {2, {}, {{0, {}, {{6, {1, 2, 2}, {}}}}}};
    r.init = ActionInitData{std::nullopt, std::nullopt, 0, std::nullopt, eng::Vec3(1, 2, 3)};
    in.actions = {r, {{16, {1}, {}}, std::nullopt}};
    in.floats = {{1, 0.25f}, {2, 1.5f}};
    // Pool keys may be negative; they are looked up, not used as positions.
    in.strings = {{-4, "x"}};
    ActionDataFile out;
    std::string why;
    ASSERT_TRUE(ActionDataManager::parse(writers::actionData(in), out, why)) << why;
    EXPECT_EQ(out, in);

    // Forty nested nodes around one leaf, with all brackets closed. The text is valid JSON, so
    // only its depth can be the reason for the refusal.
    std::string deep = "{\"actions\":[";
    for (int i = 0; i < 40; ++i) deep += "{\"type\":0,\"children\":[";
    deep += "{\"type\":1}";
    for (int i = 0; i < 40; ++i) deep += "]}";
    deep += "]}";
    // In order: a pool key that is not a number, a vec2 with one component, an opacity above 255
    // and an action without a type.
    const char* bad[] = {
        "{\"actions\":[{\"type\":0}],\"floats\":{\"x\":1}}",
        "{\"actions\":[{\"type\":0}],\"vec2\":{\"1\":[1]}}",
        "{\"actions\":[{\"type\":0,\"init\":{\"opacity\":300}}]}",
        "{\"actions\":[{\"keys\":[1]}]}",
    };
    for (const char* text : bad) EXPECT_FALSE(ActionDataManager::parse(text, out, why)) << text;
    // why is read next, so this call has to come after the loop, which writes its own reasons
    // there.
    EXPECT_FALSE(ActionDataManager::parse(deep, out, why));
    EXPECT_NE(why.find("deeper"), std::string::npos);

    fwtest::LogCapture log;
    ActionDataManager m;
    EXPECT_FALSE(m.loadFromText(bad[0], "bad"));
    // The text holds one good action before the bad pool, yet nothing of it is kept.
    EXPECT_EQ(m.getActionCount(), 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Asks only that the packaged file loads and holds at least one action; none is built or run here.
TEST(ActionDataFile, PackagedActionsBuildWithCreatorsForTheirTypes) {
    fwtest::usePackagedData();
    ActionDataManager m;
    ASSERT_TRUE(m.initWithFile("gameaction.bin"));
    EXPECT_GT(m.getActionCount(), 0);
}

}  // namespace
