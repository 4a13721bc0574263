// The hub's one-second timers on a pinned clock: the online gift, the wheel and box cool-downs,
// the store videos, the super-gift window and pause, the airdrop, the purchase events about the
// offer buttons, and the red dots.
#include <gtest/gtest.h>

#include <string>

#include "data/GameData.h"
#include "data/VipBuff.h"
#include "data/WingmanManager.h"
#include "engine/platform/Clock.h"
#include "forms/hub/FormMainMenu.h"
#include "forms/hub/HubEvents.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::FormMainMenu;
namespace events = zelmo::hub_events;

// In seconds, like the clock, and 64 bits wide so that sums with time stamps stay in that type.
constexpr int64_t kHour = 3600;

// Each test writes its stamps into the game data first and then opens the hub, which reads them.
// After that the clock and the frames are moved by hand, so a test can stand one second before a
// limit and then exactly on it.
class HubCountdowns : public formstest::GameFormsTest {
protected:
    // Puts the game data in a quiet state, from which a test turns on the one timer it is about.
    void SetUp() override {
        formstest::GameFormsTest::SetUp();
        GameData* data = gameData();
        data->isSkipTeach = true;
        data->sevenDaySign = true;
        data->hassignintoday = true;
        // Nothing waits unless a test says so.
        data->onlineGiftIndex = 6;
        data->lotteryfreespin = false;
        // With the video already watched and no free spin, the wheel's dot "or19" stays off even
        // when its stamp is old.
        data->lotterywatchvideo = true;
        data->debriscount = 1;
        // At 5 the store's video timer does not run, but its dot "or18" is lit. Tests that expect
        // this dot to be dark therefore lower the count first.
        data->shopWatchAdCount = 5;
        // A stamp of now opens the super gift's 48-hour window, so "bt23" is on show unless a test
        // moves the stamp.
        data->superGiftTime = kNow;
        // Five is the day's limit of airdrops, which keeps "bt27" hidden however old its stamp is.
        data->mainRewardCount = 5;
    }
    FormMainMenu* openHub() {
        FormMainMenu* hub = runMain<FormMainMenu>("Mainmenu");
        EXPECT_NE(hub, nullptr);
        return hub;
    }
    // The clock and the frames move on together, one second at a time.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock goes first, so that the timer tick falling within the next 60 frames
            // already sees the new second.
            eng::Clock::advance(1);
            step(60);
        }
    }
    // A jump of the clock, then one timer tick.
    void jump(int64_t by) {
        eng::Clock::advance(by);
        // One frame more than a second, so that the tick surely falls inside the step. The tick
        // sees the whole jump at once.
        step(61);
    }
    // "<missing>" keeps a label that was not found apart from an empty one, which several tests
    // expect once a countdown has ended.
    std::string text(const char* name) {
        auto* label = dynamic_cast<UILabelBase*>(control("Mainmenu", name));
        return label ? label->getString() : "<missing>";
    }
    // A control that is not found counts as hidden.
    bool shown(const char* name) {
        UIBase* c = control("Mainmenu", name);
        return c && c->isVisible();
    }
    // Unlike shown() and text(), this needs the control to exist.
    float y(const char* name) { return control("Mainmenu", name)->getPositionY(); }
};

TEST_F(HubCountdowns, OnlineGiftRestoresTheSavedTimeCountsDownAndShowsItsDot) {
    GameData* data = gameData();
    data->onlineGiftIndex = 0;
    // The gift needs 60 s and 30 were left when the time was saved. Restoring has to replace the
    // 60 with the 30, and to drop the restore flag so that it happens once.
    data->onlineGiftTime = 60;
    data->onlineClockResetPending = true;
    data->onlineTimeRestore = true;
    data->saveOnlineTime = 30;
    openHub();
    // One tick at once: the saved time is back and shown.
    EXPECT_EQ(data->onlineGiftTime, 30);
    EXPECT_FALSE(data->onlineTimeRestore);
    EXPECT_EQ(text("tb18"), "00:30");
    seconds(29);
    EXPECT_EQ(text("tb18"), "00:01");
    EXPECT_FALSE(shown("or20"));
    seconds(1);
    EXPECT_EQ(text("tb18"), "");
    EXPECT_TRUE(shown("or20"));
    // The timer has stopped: a longer need shows only when the gift form says so.
    data->onlineGiftTime = 100;
    // The need has grown to 100 s behind the hub's back. Two more seconds leave the label empty,
    // which shows that no timer is running.
    seconds(2);
    EXPECT_EQ(text("tb18"), "");
    data->onlineGiftIndex = 1;
    ui->callUIRefreshFunctionsWithName(events::kOnlineGift);
    step();
    // The time is counted from the opening of the hub, not from the last gift: 29, 1 and 2 seconds
    // have passed, so 68 of the 100 are left.
    EXPECT_EQ(text("tb18"), Tools::toTime(100 - 32));
    EXPECT_FALSE(shown("or20"));
}

// A need of 0 s would light the dot for a gift still to come, as the red dot table has it for
// index 2. Here index 6 has to win over the time.
TEST_F(HubCountdowns, AllOnlineGiftsTakenRunNoTimerAndShowNoDot) {
    GameData* data = gameData();
    data->onlineGiftIndex = 6;
    data->onlineGiftTime = 0;
    openHub();
    seconds(2);
    EXPECT_EQ(text("tb18"), "");
    EXPECT_FALSE(shown("or20"));
}

TEST_F(HubCountdowns, WheelAndBoxCoolDownsLessTheirVipBonus) {
    bool sawBonus = false;
    // Walks the grades to find those with a wheel bonus, but runs the hub part just for grades 0
    // and 10 and for a wheel cool-down of 3000 s.
    for (int grade = 0; grade <= 10; ++grade) {
        SCOPED_TRACE(grade);
        GameData* data = gameData();
        data->vipGrade = grade;
        const int wheel = 3600 - data->getVipBuffAddValue(VipBuff::WheelCooldown);
        const int box = 3600 - data->getVipBuffAddValue(VipBuff::BoxCooldown);
        if (grade == 0) {
            EXPECT_EQ(wheel, 3600);
            EXPECT_EQ(box, 3600);
        }
        sawBonus |= wheel == 3000;
        if (grade != 0 && grade != 10 && wheel != 3000) continue;

        // Read again for each grade, because the hub part of an earlier grade has moved the clock
        // by two seconds.
        const int64_t now = eng::Clock::now();
        data->lotteryfreespin = false;
        data->lotterywatchvideo = false;
        // Leaves two seconds to go. With a cool-down of 3000 s the stamp is 2998 s old: one second
        // later it is still too early, and after the second one the time is exactly up.
        data->freespintime = now - (wheel - 2);
        data->debriscount = 0;
        data->epicboxcount = 0;
        // With no videos used, a fresh video stamp and no items in store, the box timer alone can
        // light "or18".
        data->shopWatchAdCount = 0;
        data->shopWatchAdTime = now;
        data->normalboxtime = now - (box - 2);
        FormMainMenu* hub = openHub();
        EXPECT_EQ(hub->getLotteryCoolDown(), wheel);
        EXPECT_EQ(hub->getBoxCoolDown(), box);
        seconds(1);
        EXPECT_FALSE(shown("or19"));
        EXPECT_FALSE(shown("or18"));
        seconds(1);
        EXPECT_TRUE(shown("or19"));
        EXPECT_TRUE(shown("or18"));
    }
    // Without this check a sample that has lost its bonus would let the test pass on the plain
    // 3600 s alone.
    EXPECT_TRUE(sawBonus) << "a grade of the sample gives a 600 s wheel bonus";
}

TEST_F(HubCountdowns, StoreVideosComeBackAfterHalfAnHourAndTheLastUsedOneShowsTheDot) {
    GameData* data = gameData();
    data->debriscount = 0;
    data->epicboxcount = 0;
    // A fresh box stamp keeps the normal box out of the way, since it shares the dot "or18" with
    // the videos.
    data->normalboxtime = kNow;
    data->shopWatchAdCount = 3;
    // Half an hour is 1800 s, so two seconds are left: 1799 is too early and 1800 is enough.
    data->shopWatchAdTime = kNow - 1798;
    openHub();
    seconds(1);
    EXPECT_FALSE(shown("or18"));
    seconds(1);
    EXPECT_TRUE(shown("or18"));

    // All five used: the dot shows at once and no timer runs.
    data->shopWatchAdCount = 5;
    data->shopWatchAdTime = eng::Clock::now();
    openHub();
    // These 31 frames are about half a second, and the video stamp is brand new, so the dot cannot
    // come from the half hour running out.
    step(31);
    EXPECT_TRUE(shown("or18"));
}

TEST_F(HubCountdowns, TheSuperGiftShowsFor48HoursHidesFor48AndStartsAgain) {
    GameData* data = gameData();
    // The window ended an hour ago while no hub was open. The pause has to start when the hub
    // finds this out, so its stamp is now and not one hour back.
    data->superGiftTime = kNow - 49 * kHour;
    data->superGiftShowNeedDay = 0;
    openHub();
    // The layout's own position, read before the next frame moves the button up by 200.
    const float packY = y("bt24");
    EXPECT_FALSE(shown("bt23"));
    EXPECT_EQ(data->superGiftShowNeedDay, kNow);
    step();
    EXPECT_FLOAT_EQ(y("bt24"), packY + 200.f) << "the plane pack takes the super gift's place";
    seconds(1);
    EXPECT_EQ(text("tb24"), "");

    // One second of the pause has already passed, so the jump brings it to 48 hours less 2 s. The
    // next two seconds end it.
    jump(48 * kHour - 3);
    EXPECT_FALSE(shown("bt23"));
    seconds(2);
    EXPECT_TRUE(shown("bt23"));
    step();
    EXPECT_FLOAT_EQ(y("bt24"), packY);
    // Zero means that no pause is running. The new window starts from the moment the old pause
    // ended, so the countdown begins at a full 48 hours.
    EXPECT_EQ(data->superGiftShowNeedDay, 0);
    EXPECT_EQ(data->superGiftTime, eng::Clock::now());
    seconds(1);
    EXPECT_EQ(text("tb24"), Tools::toTime(48 * 3600 - 1));
}

TEST_F(HubCountdowns, SuperGiftBoughtOrPlanesOwnedMoveOrHideThePackButtons) {
    GameData* data = gameData();
    // Both packs bought: the super gift never shows, the plane pack moves into its place.
    data->superGift.set();
    openHub();
    const float packY = y("bt24");
    EXPECT_FALSE(shown("bt23"));
    step();
    EXPECT_FLOAT_EQ(y("bt24"), packY + 200.f);

    // Planes 8, 9 and 10 owned: no plane pack either.
    data->planeunclockstatus.set(8).set(9).set(10);
    openHub();
    EXPECT_FALSE(shown("bt24"));

    // While the window runs, the countdown shows.
    data->superGift.reset();
    // One plane of the three still to buy is enough to bring the pack's button back.
    data->planeunclockstatus.reset(9);
    data->superGiftTime = eng::Clock::now() - 10;
    openHub();
    EXPECT_TRUE(shown("bt23"));
    EXPECT_TRUE(shown("bt24"));
    // No step comes before this, so the countdown has to be filled in while the hub opens: 10 s
    // are gone from the 48 hours.
    EXPECT_EQ(text("tb24"), Tools::toTime(48 * 3600 - 10));
}

// The hub learns of a purchase through the named refresh, so each change of the data is followed
// by its event and a frame. Partial purchases come first, to show that an offer goes away only
// when its last part is bought.
TEST_F(HubCountdowns, PurchaseEventsHideTheOffersTheyCompleted) {
    GameData* data = gameData();
    data->superGiftTime = eng::Clock::now();
    FormMainMenu* hub = openHub();
    const float packY = y("bt24");
    ASSERT_TRUE(shown("bt23"));
    ASSERT_TRUE(hub->isScheduled(FormMainMenu::kSuperGiftTimer));

    // One pack of two: nothing changes.
    data->superGift.set(0);
    ui->callUIRefreshFunctionsWithName(events::kSuperGift);
    step();
    EXPECT_TRUE(shown("bt23"));
    data->superGift.set(1);
    ui->callUIRefreshFunctionsWithName(events::kSuperGift);
    step(2);
    EXPECT_FALSE(shown("bt23"));
    EXPECT_FLOAT_EQ(y("bt24"), packY + 200.f);
    // With both packs bought neither the window nor the pause has anything left to time, so no
    // timer may bring the button back later.
    EXPECT_FALSE(hub->isScheduled(FormMainMenu::kSuperGiftTimer));
    EXPECT_FALSE(hub->isScheduled(FormMainMenu::kSuperGiftPauseTimer));

    data->planeunclockstatus.set(8).set(10);
    ui->callUIRefreshFunctionsWithName(events::kBuyShip);
    step();
    EXPECT_TRUE(shown("bt24")) << "plane 9 is still for sale";
    data->planeunclockstatus.set(9);
    ui->callUIRefreshFunctionsWithName(events::kBuyShip);
    step();
    EXPECT_FALSE(shown("bt24"));

    data->halloweenGift.set(0).set(1);
    ui->callUIRefreshFunctionsWithName(events::kHalloweenGift);
    step();
    EXPECT_TRUE(shown("bt28"));
    data->halloweenGift.set(2);
    ui->callUIRefreshFunctionsWithName(events::kHalloweenGift);
    step();
    EXPECT_FALSE(shown("bt28"));
    EXPECT_FALSE(shown("bt24")) << "planes 8-10 are owned";

    data->planeunclockstatus.reset(10);
    // The button was hidden by the event before, so it is put back by hand. The gift is still
    // complete, and with plane 10 missing again the same event has to bring the plane pack back.
    control("Mainmenu", "bt28")->setVisible(true);
    ui->callUIRefreshFunctionsWithName(events::kHalloweenGift);
    step();
    EXPECT_TRUE(shown("bt24"));
}

TEST_F(HubCountdowns, TheAirdropComesBack180SecondsAfterTheLastUpToFiveADay) {
    struct Case {
        int taken;
        int64_t since;
        bool atOnce, later;
    };
    // The limit is inclusive: 170 s is too early and 180 is enough. With none taken the wait still
    // counts from the stamp, and with five taken even 1000 s bring nothing.
    const Case cases[] = {
        {4, 170, false, true}, {4, 180, true, true}, {0, 0, false, true}, {5, 1000, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " taken, " << c.since << " s ago");
        GameData* data = gameData();
        data->mainRewardCount = c.taken;
        data->mainRewardTime = eng::Clock::now() - c.since;
        openHub();
        EXPECT_EQ(shown("bt27"), c.atOnce);
        EXPECT_EQ(shown("or40"), c.atOnce);
        // Long enough for the slowest row, whose stamp was set at the moment of opening.
        seconds(180);
        EXPECT_EQ(shown("bt27"), c.later);
        EXPECT_EQ(shown("or40"), c.later);
    }
    // Another airdrop taken: hidden again until its pause is over.
    GameData* data = gameData();
    data->mainRewardCount = 4;
    openHub();
    // The last row left a stamp that is now 1180 s old, so lowering the count to 4 is enough to
    // show the airdrop at once.
    ASSERT_TRUE(shown("bt27"));
    data->mainRewardTime = eng::Clock::now();
    ui->callUIRefreshFunctionsWithName(events::kRewardAd);
    step();
    EXPECT_FALSE(shown("bt27"));
    seconds(179);
    EXPECT_FALSE(shown("bt27"));
    seconds(1);
    EXPECT_TRUE(shown("bt27"));
}

TEST_F(HubCountdowns, PastThe32BitWrapSavedStampsCountAcrossARestart) {
    // 2039-09-18: the saved stamps read back as negative numbers.
    constexpr int64_t kPast2038 = 2200000000;
    eng::Clock::setNow(kPast2038);
    restart();  // the new day's rollover, before the stamps below
    GameData* data = gameData();
    // The setters are used here and not the fields, because these values have to be saved and read
    // back by the restart.
    data->setSuperGiftTime(kPast2038 - 10);
    data->setSuperGiftShowTime(0);
    data->setMianRewardTime(kPast2038 - 170);
    data->mainRewardCount = 4;
    restart();
    data = gameData();
    // 2200000000 less 10 does not fit in 31 bits and comes back as -2094967306. The time passed
    // since then still has to come out as 10 s.
    ASSERT_LT(data->superGiftTime, 0) << "the low 32 bits, as saved";
    // The count was set on the field alone, so it is set again after the restart; the stamp went
    // through its setter.
    data->mainRewardCount = 4;
    openHub();
    EXPECT_TRUE(shown("bt23"));
    EXPECT_EQ(text("tb24"), Tools::toTime(48 * 3600 - 10));
    EXPECT_FALSE(shown("bt27"));
    seconds(10);
    EXPECT_TRUE(shown("bt27")) << "180 s after the last airdrop";
    EXPECT_EQ(text("tb24"), Tools::toTime(48 * 3600 - 20));

    // The window closes on time; its stamp survives a restart and the pause runs 48 hours.
    jump(48 * kHour - 21);
    // Twenty seconds of the window were gone before the jump of 48 hours less 21 s, so one second
    // is left here.
    EXPECT_TRUE(shown("bt23"));
    seconds(1);
    EXPECT_FALSE(shown("bt23"));
    const int64_t closed = eng::Clock::now();
    restart();
    data = gameData();
    data->mainRewardCount = 5;
    openHub();
    EXPECT_FALSE(shown("bt23"));
    // The pause began at the closing moment. What has passed since then is taken off the jump,
    // which leaves two seconds whatever the restart and the opening have used.
    jump(48 * kHour - (eng::Clock::now() - closed) - 2);
    EXPECT_FALSE(shown("bt23"));
    seconds(2);
    EXPECT_TRUE(shown("bt23"));
}

TEST_F(HubCountdowns, RedDotsFollowTheirConditions) {
    struct Case {
        const char* dot;
        // A plain function pointer, so the setters in the table cannot capture anything and work
        // on the data they are handed.
        void (*set)(GameData*);
        bool shown;
    };
    const Case cases[] = {
        {"or16", [](GameData* d) { d->hassignintoday = false; }, true},
        {"or16", [](GameData* d) { d->hassignintoday = true; }, false},
        {"or34", [](GameData* d) { d->sevenDaySign = true, d->showSevenDayRed = false; }, false},
        {"or34", [](GameData* d) { d->sevenDaySign = true, d->showSevenDayRed = true; }, true},
        {"or39", [](GameData* d) { d->showCommunityRed = true; }, true},
        {"or39", [](GameData* d) { d->showCommunityRed = false; }, false},
        {"or20", [](GameData* d) { d->onlineGiftIndex = 6, d->onlineGiftTime = 0; }, false},
        {"or20", [](GameData* d) { d->onlineGiftIndex = 2, d->onlineGiftTime = 0; }, true},
        {"or19", [](GameData* d) { d->lotteryfreespin = true; }, true},
        {"or19", [](GameData* d) { d->lotterywatchvideo = true, d->freespintime = 0; }, false},
        {"or19", [](GameData* d) { d->lotterywatchvideo = false, d->freespintime = 0; }, true},
        {"or18",
         [](GameData* d) { d->shopWatchAdCount = 4, d->shopWatchAdTime = kNow, d->normalboxtime = kNow; },
         false},
        {"or18", [](GameData* d) { d->shopWatchAdCount = 4, d->epicboxcount = 1; }, true},
        {"or18", [](GameData* d) { d->shopWatchAdCount = 4, d->debriscount = 2; }, true},
        {"or18", [](GameData* d) { d->shopWatchAdCount = 5; }, true},
    };
    for (const Case& c : cases) {
        // The distance from the start of the table is the row number, which tells apart rows with
        // the same dot.
        SCOPED_TRACE(testing::Message() << c.dot << " case " << (&c - cases));
        GameData* data = gameData();
        // The box and video stamps are not reset here. The "or18" rows after the first rely on the
        // fresh ones it sets: they keep the timers quiet, so the count a row changes is what
        // lights the dot.
        data->debriscount = 0;
        data->epicboxcount = 0;
        data->lotteryfreespin = false;
        data->lotterywatchvideo = true;
        c.set(data);
        FormMainMenu* hub = openHub();
        hub->showRedPoint();
        EXPECT_EQ(shown(c.dot), c.shown);
    }
}

TEST_F(HubCountdowns, WingmanDotsByUnlockChipsAndStars) {
    // The sample's wingman 0 unlocks by other means, wingman 2 by 12 stars.
    struct Case {
        const char* what;
        int equipped, row, level;
        bool unlocked;
        int chips, stars;
        bool shown;
    };
    // The row is the wingman a case changes, which need not be the equipped one. The last two
    // cases equip wingman 0, at the top level, and look at locked wingman 2: 12 stars light the
    // dot and 11 do not. With none equipped, even 1000 chips on an unlocked wingman do not.
    const Case cases[] = {
        {"none equipped", -1, 0, 1, true, 1000, 0, false},
        {"enough chips", 0, 0, 1, true, 1000, 0, true},
        {"too few chips", 0, 0, 1, true, 0, 0, false},
        {"at the top level", 0, 0, 10, true, 1000, 0, false},
        {"locked, not by stars", 0, 0, 0, false, 1000, 100, false},
        {"locked by stars, enough", 0, 2, 0, false, 0, 12, true},
        {"locked by stars, one short", 0, 2, 0, false, 0, 11, false},
    };
    WingmanManager* w = wingmen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are put through the same table, so a mix-up of left and right state shows as
        // a failure on one of them.
        for (bool right : {false, true}) {
            // Every other wingman is unlocked at the top level: nothing left to upgrade.
            w->leftWingmanId = w->rightWingmanId = c.equipped;
            w->leftUnlocked.set();
            w->rightUnlocked.set();
            w->leftLevels.fill(10);
            w->rightLevels.fill(10);
            (right ? w->rightUnlocked : w->leftUnlocked).set(static_cast<std::size_t>(c.row), c.unlocked);
            (right ? w->rightLevels : w->leftLevels)[static_cast<std::size_t>(c.row)] = c.level;
            w->chipCounts.fill(0);
            // Counter 0 holds the universal chips; the wingman's own kind is left at zero until
            // the last check.
            w->chipCounts[0] = c.chips;
            gameData()->normalStarCount = c.stars;
            // The question is answered from the managers' state, without a hub being opened.
            EXPECT_EQ(FormMainMenu::canUpgradeWingman(right), c.shown) << (right ? "right" : "left");
        }
    }
    // Chips of the wingman's own kind count with the universal ones.
    w->leftWingmanId = 0;
    // The last pass of the loop was for the right side and left the whole left side unlocked at
    // level 10. Lowering wingman 0 makes it the one that can still be upgraded there.
    w->leftLevels[0] = 1;
    w->chipCounts.fill(0);
    w->chipCounts[1] = 1000;
    EXPECT_TRUE(FormMainMenu::canUpgradeWingman(false));
}

}  // namespace
