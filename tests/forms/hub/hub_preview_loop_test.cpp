// The hub's live preview on the sample weapons: the rebuild, the fly-in, the 10 s fire loop, the
// wingman slots by stars and the bought right slot, the missiles of an idle hub, and the bullet
// pools across many hangar round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "battle/Wingman.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "forms/hub/FormMainMenu.h"
#include "forms/hub/HubEvents.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/StartupConfig.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/Missile.h"
#include "weapons/MissilePoolManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using zelmo::FormMainMenu;
using zelmo::Player;

// These tests run real weapons, so the fixture sets up the managers and pools that the battle
// uses. Time is counted in frames from the end of the fly-in, 60 to a second.
class HubPreviewLoop : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        formstest::GameFormsTest::SetUp();
        SingletonT<zelmo::GameManager>::getInstance()->init();
        // A fatal check, because without the bullet data there would be nothing for the preview to
        // fire. It leaves SetUp() at once, so the lines below it are skipped.
        ASSERT_TRUE(SingletonT<zelmo::BulletManager>::getInstance()->initWithBin("Scene/bulletParticals.bin",
                                                                                 "Scene/bulletGroups.bin"));
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullets.plist");
        // The pools are told here how to make a new object, which has to be done before a hub is
        // opened and starts to fire.
        SingletonT<zelmo::BulletPoolManager>::getInstance()->setFactory(
            [] { return zelmo::Bullet::create(); });
        SingletonT<zelmo::MissilePoolManager>::getInstance()->setFactory(
            [] { return zelmo::Missile::create(); });
        GameData* data = gameData();
        data->isSkipTeach = true;
        data->sevenDaySign = true;
        data->hassignintoday = true;
        data->keypalneIndex = 0;
    }
    void TearDown() override {
        // The screen shape is kept in a singleton, and the rebuild test ends with the tall one.
        // Without this reset the next test would start with the previews 120 lower.
        SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Standard);
        formstest::GameFormsTest::TearDown();
    }
    FormMainMenu* openHub() {
        FormMainMenu* hub = runMain<FormMainMenu>("Mainmenu");
        EXPECT_NE(hub, nullptr);
        return hub;
    }
    // Builds the hub and lets the plane fly in.
    FormMainMenu* flownIn() {
        FormMainMenu* hub = openHub();
        step(kFlyIn);
        return hub;
    }
    UIBase* at(const char* name) { return control("Mainmenu", name); }
    // Free and used bullets together give the number the pool holds. A bullet that is fired or
    // comes back moves between the two parts and leaves the sum as it was.
    size_t bulletPoolSize() {
        auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
        return pool->getFreeCount() + pool->getInUseCount();
    }

    // Thirty frames of flight and the step that starts the move.
    static constexpr int kFlyIn = 31;
};

TEST_F(HubPreviewLoop, TheRebuildPutsThePlaneAtOneAndAHalfAndFliesItIn) {
    for (const int shape : {StartupConfig::Standard, StartupConfig::Tall}) {
        SCOPED_TRACE(shape);
        SingletonT<StartupConfig>::getInstance()->setResolutionType(shape);
        // On the tall screen both the container and the plane sit 120 lower, so the plane starts
        // at -220 instead of -100.
        const float lower = shape == StartupConfig::Tall ? 120.f : 0.f;
        FormMainMenu* hub = openHub();
        UIScrollView* view = hub->getPreviewScrollView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getParent(), at("tb1"));
        EXPECT_EQ(view->getContentSize(), at("tb1")->getContentSize());
        EXPECT_EQ(hub->getPreviewContainer()->getParent(), view->getInnerContainer());
        EXPECT_FLOAT_EQ(hub->getPreviewContainer()->getPositionY(),
                        250.f - at("tb1")->getContentSize().height / 2 - lower);

        Player* plane = hub->getPreviewPlane();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->getParent(), at("or6"));
        EXPECT_FLOAT_EQ(plane->getScale(), 1.5f);
        // The plane runs on the game manager's scheduler and not on the default one, so its
        // updates follow that scheduler.
        EXPECT_EQ(plane->getScheduler(), SingletonT<zelmo::GameManager>::getInstance()->getScheduler());
        EXPECT_EQ(plane->getFireLevel(), 0);
        const float start = plane->getPositionY();
        EXPECT_FLOAT_EQ(start, -100.f - lower);
        // Ten frames more than the fly-in, to catch a plane that does not stop: it would have
        // moved 164 by then instead of 120.
        step(kFlyIn + 10);
        // 4 px a frame for 30 frames (the move also counts its starting step).
        EXPECT_NEAR(plane->getPositionY() - start, 30 * 4.f, 4.f);

        // Closing the hangar rebuilds: a new container, new batch nodes, a new fly-in. The old
        // ones are told apart by a mark, not their addresses: freed memory may hold the new ones.
        constexpr int kOld = 4802;
        hub->getPreviewContainer()->setTag(kOld);
        hub->getBulletBatchNode("", 0, false)->setTag(kOld);
        plane->setTag(kOld);
        // The rebuild is done within this call, as the checks below follow without a frame
        // between.
        gameData()->setChangeMainMenu();
        EXPECT_NE(hub->getPreviewContainer()->getTag(), kOld);
        EXPECT_NE(hub->getBulletBatchNode("", 0, false)->getTag(), kOld);
        ASSERT_NE(hub->getPreviewPlane(), nullptr);
        EXPECT_NE(hub->getPreviewPlane()->getTag(), kOld);
        // The new plane is back at the starting height, so it flies in again and does not appear
        // where the old one had stopped.
        EXPECT_FLOAT_EQ(hub->getPreviewPlane()->getPositionY(), start);
    }
}

// The loop takes 10 s: three seconds at level 6, five at level 19 and two paused. One second at
// level 0 comes before the first round and is not repeated, so sample 11 goes straight back to
// level 6.
TEST_F(HubPreviewLoop, TheFireLoopRunsLevelSixThenTheTopLevelThenAPause) {
    FormMainMenu* hub = flownIn();
    Player* plane = hub->getPreviewPlane();
    ASSERT_NE(plane, nullptr);
    const int paused = static_cast<int>(zelmo::PlayerPauseReason::Game);
    // Sampled half a second into each second after the fly-in: {level, paused}.
    const std::vector<std::pair<int, bool>> expected = {
        {0, false},  {6, false},  {6, false},  {6, false},  {19, false}, {19, false}, {19, false},
        {19, false}, {19, false}, {-1, true},  {-1, true},  {6, false},  {6, false},  {6, false},
        {19, false}, {19, false}, {19, false}, {19, false}, {19, false}, {-1, true},
    };
    // Half a second off the changes, so that a frame more or less in the fly-in cannot move a
    // sample into the neighbouring step.
    step(30);
    for (size_t second = 0; second < expected.size(); ++second) {
        SCOPED_TRACE(second);
        // A level of -1 marks a paused second, in which the level itself is not checked.
        if (expected[second].first >= 0) {
            EXPECT_EQ(plane->getFireLevel(), expected[second].first);
        }
        EXPECT_EQ(plane->isPausedFor(paused), expected[second].second);
        step(60);
    }

    // Without the plane the steps only count.
    hub->removePreviews();
    EXPECT_EQ(hub->getPreviewPlane(), nullptr);
    // Twelve seconds are longer than one round, so a counter that did not wrap would be past 9 by
    // now.
    step(60 * 12);
    EXPECT_LE(hub->getFireStep(), 9);
}

TEST_F(HubPreviewLoop, TheFireStepStartsOneSecondAfterEachFlyIn) {
    FormMainMenu* hub = flownIn();
    // Three and a half seconds into the loop, which is the last second of level 6.
    step(60 * 3 + 30);
    ASSERT_EQ(hub->getPreviewPlane()->getFireLevel(), 6);
    // A rebuild in the middle of the loop: the new plane fires at level 0 for its first second.
    gameData()->setChangeMainMenu();
    // 50 frames after the new fly-in are still within the first second, and the next 20 go past
    // it. Had the old rhythm gone on, the loop would be almost 4.9 s in and the plane would be at
    // level 19.
    step(kFlyIn + 50);
    EXPECT_EQ(hub->getPreviewPlane()->getFireLevel(), 0);
    step(20);
    EXPECT_EQ(hub->getPreviewPlane()->getFireLevel(), 6);
}

TEST_F(HubPreviewLoop, WingmanSlotsByStarsAndTheBoughtRightSlot) {
    struct Case {
        int stars;
        bool bought;
        int left, right;  // equipped wingmen, -1 none
        // Shown: left empty, left filled, left locked, right empty, right filled, right locked, "tb20",
        // "tb13".
        bool bt8, bt19, bt12, bt9, bt20, bt13, tb20, tb13;
        // The touch columns belong to the two locked buttons, "bt12" and "bt13". An empty flag is
        // set for a slot that is open and has no wingman, and it also decides whether "or21" or
        // "or22" shows.
        bool leftTouch, rightLockedTouch, leftEmptyFlag, rightEmptyFlag;
    };
    // The right slot needs both conditions: at 49 stars it stays locked though it was bought, and
    // at 50 it stays locked until it is bought, but can then be tapped. In the first row wingmen
    // are equipped on both sides, yet no preview shows because the slots are locked.
    const Case cases[] = {
        {0, false, 0, 0, false, false, true, false, false, true, true, false, false, false, false, false},
        {49, true, -1, -1, true, false, false, false, false, true, true, false, true, false, true, false},
        {49, false, 0, -1, false, true, false, false, false, true, true, false, true, false, false, false},
        {50, false, -1, -1, true, false, false, false, false, true, false, true, true, true, true, false},
        // A bought slot leaves "tb20" and "tb13" as the layout has them.
        {50, true, -1, -1, true, false, false, true, false, false, true, true, true, true, true, true},
        {50, true, 0, 0, false, true, false, false, true, false, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stars << " stars, bought " << c.bought << ", " << c.left << "/" << c.right);
        // Stars, purchase and equipped wingmen are set before the hub is opened, because the slots
        // are filled in from them as it is built.
        gameData()->normalStarCount = c.stars;
        gameData()->isBuyRight = c.bought;
        wingmen()->leftWingmanId = c.left;
        wingmen()->rightWingmanId = c.right;
        FormMainMenu* hub = flownIn();
        EXPECT_EQ(at("bt8")->isVisible(), c.bt8);
        EXPECT_EQ(at("bt19")->isVisible(), c.bt19);
        EXPECT_EQ(at("bt12")->isVisible(), c.bt12);
        EXPECT_EQ(at("bt9")->isVisible(), c.bt9);
        EXPECT_EQ(at("bt20")->isVisible(), c.bt20);
        EXPECT_EQ(at("bt13")->isVisible(), c.bt13);
        EXPECT_EQ(at("tb20")->isVisible(), c.tb20);
        EXPECT_EQ(at("tb13")->isVisible(), c.tb13);
        EXPECT_EQ(at("bt12")->isEnableUserTouch(), c.leftTouch);
        EXPECT_EQ(at("bt13")->isEnableUserTouch(), c.rightLockedTouch);
        EXPECT_EQ(hub->isLeftSlotEmpty(), c.leftEmptyFlag);
        EXPECT_EQ(hub->isRightSlotEmpty(), c.rightEmptyFlag);
        EXPECT_EQ(at("or21")->isVisible(), c.leftEmptyFlag);
        EXPECT_EQ(at("or22")->isVisible(), c.rightEmptyFlag);

        eng::Node* left = hub->getLeftWingmanPreview();
        // A preview exists exactly when the filled button shows. A wingman built for a locked or
        // empty slot would fail here, even if it could not be seen.
        EXPECT_EQ(left != nullptr, c.bt19);
        if (left) {
            EXPECT_EQ(left->getParent(), at("bt19"));
            EXPECT_FLOAT_EQ(left->getScale(), 1.5f);
        }
        eng::Node* right = hub->getRightWingmanPreview();
        EXPECT_EQ(right != nullptr, c.bt20);
        if (right) {
            EXPECT_EQ(right->getParent(), at("bt20"));
        }
    }
}

TEST_F(HubPreviewLoop, TheWingmenFireIntoThePreview) {
    gameData()->normalStarCount = 50;
    gameData()->isBuyRight = true;
    wingmen()->leftWingmanId = 0;
    wingmen()->rightWingmanId = 0;
    FormMainMenu* hub = flownIn();
    // The hub hands the preview out as a plain node, so the cast also proves that a real wingman
    // was built.
    auto* left = dynamic_cast<zelmo::Wingman*>(hub->getLeftWingmanPreview());
    ASSERT_NE(left, nullptr);
    // Some frame within two seconds shows the wingman's bullets in a batch node of the preview.
    ASSERT_GT(left->getSubEmitterCount(), 0);
    zelmo::BulletEmitter* gun = left->getSubEmitter(0);
    ASSERT_NE(gun, nullptr);
    bool fired = false;
    for (int frame = 0; frame < 120 && !fired; ++frame) {
        step();
        eng::SpriteBatchNode* batch = gun->getBatchNode();
        // The batch node has to hang in the hub's preview container. Bullets that went to some
        // other parent would not count as fired into the preview.
        fired = batch && batch->getParent() == hub->getPreviewContainer() && batch->getChildrenCount() > 0;
    }
    EXPECT_TRUE(fired);

    // Removing them ("refreshMainPlayer") stops and drops them.
    ui->callUIRefreshFunctionsWithName(zelmo::hub_events::kPlayer);
    step();
    // After the removal the hub must give null for the previews it has dropped, and not keep the
    // old pointers.
    EXPECT_EQ(hub->getLeftWingmanPreview(), nullptr);
    EXPECT_EQ(hub->getRightWingmanPreview(), nullptr);
    EXPECT_EQ(hub->getPreviewPlane(), nullptr);
}

TEST_F(HubPreviewLoop, MissilesOfAnIdleHubLeaveThePreviewSoTheirNumberStaysBounded) {
    gameData()->normalStarCount = 50;
    gameData()->isBuyRight = true;
    wingmen()->leftWingmanId = 0;
    wingmen()->rightWingmanId = 0;
    flownIn();
    const auto* missiles = SingletonT<zelmo::MissilePoolManager>::getInstance();
    // The most missiles in flight over two 10 s fire loops.
    auto peakOverTwoLoops = [&] {
        size_t peak = 0;
        // 1200 frames cover two whole rounds of the fire loop, pauses included, so the peak does
        // not depend on where in the loop the count starts.
        for (int frame = 0; frame < 2 * 600; ++frame) {
            step();
            peak = std::max(peak, missiles->getInUseCount());
        }
        return peak;
    };
    // One round to warm up, so that the early peak is taken from a loop in full swing.
    step(600);
    const size_t early = peakOverTwoLoops();
    // Without missiles both peaks would be zero and the comparison at the end would prove nothing.
    ASSERT_GT(early, 0u) << "the preview fires missiles";
    // Four more rounds lie between the two measurements. Missiles that flew on outside the preview
    // would pile up in that time and raise the late peak.
    step(4 * 600);
    const size_t late = peakOverTwoLoops();
    // The figures go into the test report, where they can be read even when the test passes.
    RecordProperty("missilesEarly", static_cast<int>(early));
    RecordProperty("missilesLate", static_cast<int>(late));
    EXPECT_LE(late, early);
}

TEST_F(HubPreviewLoop, BulletPoolsStayTheSameSizeOverManyHangarRoundTrips) {
    FormMainMenu* hub = flownIn();
    // One visit to the hangar and back. The fatal check inside leaves just this lambda and not the
    // test, so a failure ends that trip while the loop goes on.
    auto roundTrip = [&] {
        tapIn("Mainmenu", "bt7");
        ASSERT_TRUE(isOpen("upgrade"));
        // The previews are dropped as soon as the hangar opens, so their bullets have to find
        // their way back to the pool with each trip.
        EXPECT_EQ(hub->getPreviewPlane(), nullptr);
        ui->removePopUpFormByName("upgrade");
        // Removing the pop-up by its name is followed by an explicit request to rebuild the
        // preview, so that the next trip again has a plane to drop.
        gameData()->setChangeMainMenu();
        // Five seconds after the fly-in take the new plane through levels 0 and 6 and into level
        // 19, so the trips put the same load on the pool.
        step(kFlyIn + 60 * 5);
    };
    step(60 * 5);
    // The base size is taken after one full trip, when the pool has already grown to what a
    // rebuild needs.
    roundTrip();
    const size_t afterOne = bulletPoolSize();
    ASSERT_GT(afterOne, 0u) << "the preview fires pooled bullets";
    // Counts from 1 because one trip is already done, so 49 more make fifty.
    for (int trip = 1; trip < 50; ++trip) roundTrip();
    const size_t afterFifty = bulletPoolSize();
    RecordProperty("bulletPoolAfterOne", static_cast<int>(afterOne));
    RecordProperty("bulletPoolAfterFifty", static_cast<int>(afterFifty));
    // The sizes have to be equal: if a trip lost even one bullet, the pool would have to make a
    // new one and would grow.
    EXPECT_EQ(afterFifty, afterOne);
}

}  // namespace
