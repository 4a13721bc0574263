// What opens over the hub when it is built: the board a competitive run returns to, the daily
// subscription jewels, the tutorials the progress calls for, and the one daily pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/WingmanManager.h"
#include "forms/hub/FormMainMenu.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/NewGameStateManager.h"
#include "app/RuntimeConfigManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/TeachManager.h"

namespace {

using zelmo::FormMainMenu;

// Builds the main menu form over prepared save data and compares what is open right after the
// build with what is open one step later. SetUp() loads the tutorial data and silences everything
// through quiet(); a test then switches on its own conditions, calls build() and usually step(),
// because the jewels, the daily pop-up and the later tutorials appear only on that tick. The table
// tests reuse one game data object for their rows, so a row sets the fields it depends on and
// closeAll() clears pop-ups and tutorial before the next build.
constexpr const char* kToday = "2026-12-28";

class HubRouting : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        formstest::GameFormsTest::SetUp();
        startTutorials();
    }
    // A failed ASSERT in here leaves only this helper, with teach still null. GoogleTest then
    // skips the test body, because a fatal failure was recorded during SetUp().
    void startTutorials() {
        ASSERT_TRUE(TeachDataManager::getInstance()->initWithFile("teachData.bin"));
        SingletonT<zelmo::RuntimeConfigManager>::getInstance()->registerTeachType();
        teach = TeachManager::getInstance();
        gameData()->todayTime = kToday;
        quiet();
    }
    // No tutorial and none of the day's pop-ups; each test turns on what it looks at.
    void quiet() {
        GameData* data = gameData();
        data->isSkipTeach = true;
        data->sevenDaySign = true;
        data->hassignintoday = true;
        data->isSubscribe = false;
        data->isPopSubcribeUI = false;
        // isPopSubcribeUI is false, so the subscription offer still counts as not shown. What
        // keeps it shut is this day number, which lies below the 8 it needs.
        data->sevenDay = 1;
    }
    // Builds the hub; answers the pop-ups open while it is being built.
    std::vector<std::string> build() {
        // EXPECT and not ASSERT, since the fatal macros can only be used in functions that return
        // void.
        EXPECT_NE(runMain<FormMainMenu>("Mainmenu"), nullptr);
        return openPopUps();
    }
    void closeAll() {
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        // The tutorial manager is shared by the rows of a table, so a tutorial left running would
        // show up in the next row's index check.
        teach->setTeachEnd();
        step(2);
    }

    TeachManager* teach = nullptr;
};

TEST_F(HubRouting, TheBoardOfARunReopensOnceWhileTheHubIsBuilt) {
    const struct {
        int board;
        const char* opens;
    } cases[] = {{2, "arena"}, {1, "challenge"}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        gameData()->rankBoard = c.board;
        const std::vector<std::string> shown = build();
        // The request is used up by the build: rankBoard goes from 2 or 1 back to 0, which is why
        // a second build has no board to open.
        EXPECT_EQ(gameData()->rankBoard, 0);
        EXPECT_EQ(shown, c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        closeAll();
        // The next build opens nothing.
        EXPECT_TRUE(build().empty());
        // One more tick shows that the board is not merely delayed.
        step();
        EXPECT_TRUE(openPopUps().empty());
    }
}

TEST_F(HubRouting, TheDailySubscriptionJewelsArePaidOnceADay) {
    // The first five fields are the state before the build: listed means that today is already
    // among the subscription's days. pays and appends are expected separately, because type 1 pays
    // the 20 jewels and yet leaves the list of days as it was.
    struct Case {
        const char* what;
        bool subscribed, taken;
        int type;
        bool listed;
        bool pays, appends;
    };
    const Case cases[] = {
        {"type 0 lists the day", true, false, 0, false, true, true},
        {"type 1 does not", true, false, 1, false, true, false},
        {"a day already listed", true, false, 0, true, false, false},
        {"already taken today", true, true, 0, false, false, false},
        {"no subscription", false, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData* data = gameData();
        // Setting the string anew drops the day an earlier row appended. Without this the second
        // row would find today listed and be paid nothing.
        data->subscribeTime = "2026-12-20";
        if (c.listed) data->setSubscribeTime(kToday);
        data->isSubscribe = c.subscribed;
        data->isGetSubcribeReward = c.taken;
        data->subscribeType.reset();
        // The type is the index of a bit, so type 1 means bit 1 set and bit 0 clear; the reset
        // before it leaves exactly one bit on.
        data->subscribeType.set(static_cast<std::size_t>(c.type));
        data->isPopSubcribeUI = true;  // the offer would open over the jewels otherwise
        const std::vector<std::string> days = data->getSubscribeTime();
        // A reward of an earlier screen still waits: the pop-up lists the jewels alone.
        data->pendingRewards.clear();
        data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), 300);
        // Balances grow from row to row, so the checks below compare with the values read here and
        // not with fixed totals.
        const int jewels = eco()->jewels;
        const int counted = data->getDailyNumManager(DailyTaskType::SubscribeDiamond);

        EXPECT_TRUE(build().empty()) << "the bonus waits for the next tick";
        EXPECT_EQ(eco()->jewels, jewels);
        step();
        EXPECT_EQ(eco()->jewels, jewels + (c.pays ? 20 : 0));
        EXPECT_EQ(data->getDailyNumManager(DailyTaskType::SubscribeDiamond), counted + (c.pays ? 20 : 0));
        EXPECT_EQ(isOpen("vip_get"), c.pays);
        std::vector<std::string> expected = days;
        if (c.appends) expected.push_back(kToday);
        EXPECT_EQ(data->getSubscribeTime(), expected);
        if (c.pays) {
            EXPECT_TRUE(data->isGetSubcribeReward);
            // The whole map is compared: the 300 coins put in above must be gone, not joined by
            // the jewels.
            EXPECT_EQ(data->pendingRewards,
                      (std::unordered_map<int, int>{{static_cast<int>(RewardType::Jewel), 20}}));
            // A second build the same day pays nothing.
            closeAll();
            // For type 1 today was not added to the list, so here the taken flag alone has to stop
            // a second payment.
            build();
            step();
            EXPECT_EQ(eco()->jewels, jewels + 20);
            EXPECT_FALSE(isOpen("vip_get"));
        }
        closeAll();
    }
}

TEST_F(HubRouting, TutorialsByFlagsStarsAndUpgrades) {
    struct Case {
        const char* what;
        std::vector<int> shown;  // tutorial flags already set
        int stars;
        std::vector<int> clearedLevels;  // story levels cleared on normal
        bool planeUpgraded, wingmanUpgraded;
        int now, afterTick;  // the tutorial running at once and after the next tick (-1 none)
    };
    // Tutorial 0 is the one that starts during the build; the others wait for the tick. The rows
    // sit on both sides of each star limit: 6 and 8 stars give tutorial 15 and 9 does not, while 9
    // and 17 give tutorial 18 and 18 does not.
    const Case cases[] = {
        {"a first start", {}, 0, {}, false, false, 0, 0},
        {"the first win", {1}, 3, {1}, false, false, -1, 3},
        {"the first win, already shown", {1, 2}, 3, {1}, false, false, -1, -1},
        {"six stars, no plane upgraded", {1, 2}, 6, {1}, false, false, -1, 15},
        {"eight stars", {1, 2}, 8, {1}, false, false, -1, 15},
        {"nine stars is past it", {1, 2}, 9, {1}, false, false, -1, -1},
        {"a plane upgraded", {1, 2}, 6, {1}, true, false, -1, -1},
        {"nine stars, level 3 cleared", {1, 2, 8}, 9, {1, 3}, false, false, -1, 18},
        {"seventeen stars", {1, 2, 8}, 17, {1, 3}, false, false, -1, 18},
        {"eighteen stars is past it", {1, 2, 8}, 18, {1, 3}, false, false, -1, -1},
        {"level 3 not cleared", {1, 2, 8}, 9, {1}, false, false, -1, -1},
        {"a wingman upgraded", {1, 2, 8}, 9, {1, 3}, false, true, -1, -1},
        {"all shown", {1, 2, 8, 9}, 9, {1, 3}, false, false, -1, -1},
        // Each start ends the one before: the last one posted runs.
        {"several at once", {}, 9, {1, 3}, false, false, 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData* data = gameData();
        data->propteachlevel.reset();
        data->ispassmode.fill({});
        data->isSkipTeach = false;
        // The daily gift is due in every row, so a missing "qiri" means that a tutorial held it
        // back. isOldUser picks "qiri" over "qiri1".
        data->sevenDaySign = false;
        data->isOldUser = true;
        // Flags are counted from 1 and bits from 0: flag 8 is bit 7.
        for (int flag : c.shown) data->propteachlevel.set(static_cast<std::size_t>(flag - 1));
        data->normalStarCount = c.stars;
        for (int level : c.clearedLevels) data->ispassmode[static_cast<std::size_t>(level - 1)].set(0);
        data->planeunclockstatus.set(0);
        data->planepowerlevel[0] = c.planeUpgraded ? 1 : 0;
        // An upgraded plane that is not owned does not count.
        data->planepowerlevel[5] = 3;
        wingmen()->leftUnlocked.set(1);
        // Wingman 1 is unlocked just above, so its level decides the row: 2 counts as upgraded, 0
        // does not.
        wingmen()->leftLevels[1] = c.wingmanUpgraded ? 2 : 0;
        wingmen()->leftLevels[4] = 2;  // not unlocked

        build();
        EXPECT_EQ(teach->getCurTeachIndex(), c.now);
        step();
        EXPECT_EQ(teach->getCurTeachIndex(), c.afterTick);
        // The daily pop-up opens only when no tutorial runs.
        EXPECT_EQ(isOpen("qiri"), c.afterTick < 0);
        closeAll();
    }
}

TEST_F(HubRouting, NoTutorialStartsWhenTheyAreSkipped) {
    GameData* data = gameData();
    data->isSkipTeach = true;
    data->sevenDaySign = false;
    // Nine stars with levels 1 and 3 cleared is the progress that leads to tutorial 18 in the
    // table above; here isSkipTeach alone has to prevent it.
    data->normalStarCount = 9;
    data->setIsPassLevelMode(1, 0);
    data->setIsPassLevelMode(3, 0);
    build();
    step();
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"qiri"});
}

TEST_F(HubRouting, TheFirstTutorialPassesItsTapToTheStoryButton) {
    gameData()->isSkipTeach = false;
    build();
    ASSERT_EQ(teach->getCurTeachIndex(), 0);
    // The step takes taps once its first second is over.
    step(62);
    tapControl(control("Mainmenu", "bt6"));
    step(2);
    // Tutorial 0 is over; the story map the tap opened starts its own first tutorial.
    EXPECT_EQ(teach->getCurTeachIndex(), 1);
    // The requested state proves that the tap reached the button under the tutorial and did not
    // just end the tutorial.
    EXPECT_EQ(SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState,
              zelmo::NewGameStateManager::GameState::Map);
}

TEST_F(HubRouting, TheDailyPopUpOpensTheFirstThatApplies) {
    struct Case {
        const char* what;
        bool sevenDaySign, oldUser, signedIn, subscribed, offerShown;
        int sevenDay;
        const char* opens;
    };
    // The order is gift, calendar, offer, and rows overlap on purpose: in the first the calendar
    // is open too, and in the third day 9 would also allow the offer, yet one pop-up is expected.
    const Case cases[] = {
        {"gift not taken, old user", false, true, false, false, false, 3, "qiri"},
        {"gift not taken, new user", false, false, false, false, false, 3, "qiri1"},
        {"calendar not taken", true, true, false, false, false, 9, "login"},
        {"the subscription offer from day 8", true, true, true, false, false, 8, "yueka"},
        {"before day 8", true, true, true, false, false, 7, nullptr},
        {"offer shown today", true, true, true, false, true, 9, nullptr},
        {"subscribed", true, true, true, true, false, 9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData* data = gameData();
        data->sevenDaySign = c.sevenDaySign;
        data->isOldUser = c.oldUser;
        data->hassignintoday = c.signedIn;
        data->isSubscribe = c.subscribed;
        // With the day's jewels marked as taken, the subscribed row cannot open "vip_get" and
        // spoil its expected empty list.
        data->isGetSubcribeReward = true;
        data->isPopSubcribeUI = c.offerShown;
        data->sevenDay = c.sevenDay;
        EXPECT_TRUE(build().empty()) << "the pop-up waits for the next tick";
        step();
        EXPECT_EQ(openPopUps(), c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        // Opening the offer sets the very flag that the "offer shown today" row starts with, so it
        // does not open again that day.
        if (c.opens && std::string(c.opens) == "yueka") {
            EXPECT_TRUE(data->isPopSubcribeUI);
        }
        closeAll();
    }
}

}  // namespace
