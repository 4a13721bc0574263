// The named refresh events: delivered once on the next tick, however often fired; a firing
// from inside its own delivery is lost; handlers go when their owner leaves the scene.
#include <string>
#include <vector>

#include "forms/support/FormsFixture.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

namespace {

// Registers handlers under event names, fires the names, and steps the scheduler to see which
// handlers run and when. Firing only marks a name as pending; the next tick looks up the handlers
// registered by then and calls them. Each handler belongs to a control, and it goes when that
// control leaves the scene or is destroyed. The pop-up tests depend on the order of work queued
// for one tick, since closing a form is deferred in the same way.
const char* kDialog = R"({"name":"dlg","width":400,"height":300,
  "elements":[{"name":"bt1","kind":1,"x":540,"y":960,"w":200,"h":100,"tap":[{"op":"closePopUp"}]}]})";

class RefreshEvents : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kDialog});
    }
    // A control in the scene that owns handlers.
    UIBase* owner() {
        UIBase* o = eng::createAutoreleased<UIBase>();
        // Joining the scene keeps the autoreleased control alive over the coming ticks. Handlers
        // tied to it last until it leaves again.
        scene->addChild(o);
        return o;
    }
};

TEST_F(RefreshEvents, FiredThriceInOneTickRunsOnceOnTheNextTick) {
    int a = 0, b = 0;
    ui->registerUIRefreshFunctionWithName("updateCoinUI", owner(), [&] { ++a; });
    ui->registerUIRefreshFunctionWithName("updateCoinUI", owner(), [&] { ++b; });
    // Three firings leave the name pending once, so each handler runs a single time and not three.
    for (int i = 0; i < 3; ++i) ui->callUIRefreshFunctionsWithName("updateCoinUI", true);
    EXPECT_EQ(a, 0) << "delivery waits for the next tick";
    step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Delivery uses up the pending name, so further ticks without a firing change nothing.
    step(3);
    EXPECT_EQ(a, 1);
}

TEST_F(RefreshEvents, SelfFiringFromItsOwnDeliveryIsLostButOtherNamesWait) {
    int self = 0, other = 0;
    UIBase* o = owner();
    // During its own delivery the handler fires two names. Its own is ignored because it is still
    // being delivered, while the other is queued and runs one tick later.
    ui->registerUIRefreshFunctionWithName("refreshMainRedPoint", o, [&] {
        ++self;
        ui->callUIRefreshFunctionsWithName("refreshMainRedPoint", true);
        ui->callUIRefreshFunctionsWithName("updateJewelUI", true);
    });
    ui->registerUIRefreshFunctionWithName("updateJewelUI", o, [&] { ++other; });
    ui->callUIRefreshFunctionsWithName("refreshMainRedPoint", true);
    step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0) << "a different name fired from a handler is queued for a later tick";
    step();
    EXPECT_EQ(self, 1) << "the self-firing was dropped";
    EXPECT_EQ(other, 1);
    // Once delivered the name can be fired again.
    ui->callUIRefreshFunctionsWithName("refreshMainRedPoint", true);
    step();
    EXPECT_EQ(self, 2);
}

TEST_F(RefreshEvents, SecondRegistrationOfAnOwnerKeepsTheFirstHandler) {
    std::vector<int> calls;
    UIBase* o = owner();
    ui->registerUIRefreshFunctionWithName("x", o, [&] { calls.push_back(1); });
    // Owner and name together identify a registration. A repeat is ignored rather than replacing
    // or adding, so only the 1 is recorded.
    ui->registerUIRefreshFunctionWithName("x", o, [&] { calls.push_back(2); });
    ui->callUIRefreshFunctionsWithName("x", true);
    step();
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(RefreshEvents, HandlerRegisteredBetweenFiringAndDeliveryRuns) {
    int n = 0;
    // The name is fired while it has no handler at all. Handlers are looked up at delivery, so one
    // added before the tick still runs.
    ui->callUIRefreshFunctionsWithName("late", true);
    ui->registerUIRefreshFunctionWithName("late", owner(), [&] { ++n; });
    step();
    EXPECT_EQ(n, 1);
}

TEST_F(RefreshEvents, NameNobodyRegisteredLeavesThePendingSet) {
    ui->callUIRefreshFunctionsWithName("nobody", true);
    // This tick finds no handler, yet it must clear the name; if it stayed pending, the later
    // firing could be taken for a repeat.
    step();
    int n = 0;
    ui->registerUIRefreshFunctionWithName("nobody", owner(), [&] { ++n; });
    ui->callUIRefreshFunctionsWithName("nobody", true);
    step();
    EXPECT_EQ(n, 1);
}

TEST_F(RefreshEvents, OwnerThatLeftTheSceneIsNotCalled) {
    int n = 0;
    UIBase* o = owner();
    ui->registerUIRefreshFunctionWithName("gone", o, [&] { ++n; });
    ui->callUIRefreshFunctionsWithName("gone", true);
    // Leaves after the firing but before the tick. The handler is dropped on leaving, so the
    // queued delivery finds nothing to call.
    o->removeFromParent();
    step();
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(ui->hasUIRefreshFunction("gone", o));
}

TEST_F(RefreshEvents, DeliveryQueuedBeforeAPopUpClosedStillReachesIt) {
    UIBase* dlg = ui->popUpFormByName("dlg", false);
    ASSERT_NE(dlg, nullptr);
    int n = 0;
    ui->registerUIRefreshFunctionWithName("RewardAD_revive", dlg, [&] { ++n; });
    ui->callUIRefreshFunctionsWithName("RewardAD_revive", true);
    // Both jobs fall in the same tick and run in the order they were queued: first the delivery,
    // while the form is still in the scene, then its removal.
    ui->removePopUpFormByName("dlg");
    step();
    EXPECT_EQ(n, 1) << "the removal was posted after the delivery";
    ui->callUIRefreshFunctionsWithName("RewardAD_revive", true);
    step();
    EXPECT_EQ(n, 1) << "the closed pop-up dropped its handler when it left";
}

TEST_F(RefreshEvents, HandlerThatClosesItsOwnPopUpAndOpensAnotherIsSafe) {
    int opened = 0;
    UIBase* first = ui->popUpFormByName("dlg", false);
    ui->registerUIRefreshFunctionWithName("swap", first, [&] {
        // The top "dlg" is still the first one here, so the name closes the right form. Its node
        // stays until a later tick, which keeps the owner of the running handler alive.
        ui->removePopUpFormByName("dlg");
        UIBase* second = ui->popUpFormByName("dlg", false);
        ui->registerUIRefreshFunctionWithName("swap", second, [&] { ++opened; });
    });
    ui->callUIRefreshFunctionsWithName("swap", true);
    step(2);
    EXPECT_EQ(opened, 0) << "a handler added during a delivery waits for the next firing";
    // By now only the second form's handler is left, so this firing counts once and does not start
    // another swap.
    ui->callUIRefreshFunctionsWithName("swap", true);
    step();
    EXPECT_EQ(opened, 1);
}

TEST_F(RefreshEvents, ControlDestroyedWithoutEverJoiningASceneLeavesNoHandler) {
    int n = 0;
    {
        UIBase* loose = new UIBase();
        ui->registerUIRefreshFunctionWithName("loose", loose, [&] { ++n; });
        // Drops the only reference, so the control is destroyed without ever leaving a scene.
        // Destruction must therefore remove the handler too.
        loose->release();
    }
    ui->callUIRefreshFunctionsWithName("loose", true);
    step();
    EXPECT_EQ(n, 0);
}

TEST_F(RefreshEvents, PendingNameSurvivesASceneChange) {
    // Pending names belong to the manager and not to a scene, so this one waits through the
    // install for the handler added afterwards.
    ui->callUIRefreshFunctionsWithName("carry", true);
    eng::Scene* next = eng::Scene::create();
    ui->initUISystem(next);
    int n = 0;
    UIBase* o = eng::createAutoreleased<UIBase>();
    next->addChild(o);
    ui->registerUIRefreshFunctionWithName("carry", o, [&] { ++n; });
    step();
    EXPECT_EQ(n, 1);
}

}  // namespace
