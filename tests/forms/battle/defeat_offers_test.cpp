// The defeat screen's video offer of 1000 coins and 2 jewels and its full-screen ad after
// every fourth counted defeat, through real taps, the scriptable bridge and director frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleMode.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "forms/battle/FormLose2.h"
#include "forms/support/LevelPanelFixture.h"
#include "shell/ADs.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"

namespace {

using zelmo::BattleMode;
using zelmo::FormLose2;

// The video button, its three covers and the offline note.
const std::vector<std::string> kOfferControls = {"bt6", "or25", "or26", "or27", "tb14"};

// Every lose() empties the recorded bridge calls just before the screen opens, so the counts in
// these tests concern the latest defeat alone, while the counter in GameData runs on from one
// defeat to the next.
class DefeatOffers : public formstest::LevelPanelTest {
protected:
    void SetUp() override {
        LevelPanelTest::SetUp();
        answerVideos();
    }
    void online(bool connected, bool video) { answerVideos(connected, video); }
    // Marks levels 1 to n as passed in mode 0, the same value lose() gives levelDifficulty. The
    // tests use it to move past the story limit without playing.
    void cleared(int n) {
        for (int level = 1; level <= n; ++level) gameData()->setIsPassLevelMode(level, 0);
    }
    // A lost run: a story defeat in wave 3 (counted), a boss or an endless one; the screen
    // built and its posted work run. The quiet time of the full-screen ad is over.
    void lose(BattleMode mode, int level = 2, int kills = 30) {
        GameData* data = gameData();
        data->battleMode = static_cast<int>(mode);
        data->levelDifficulty = 0;
        // Only a story run has a story level, so boss and endless runs leave it at -1, whatever
        // level the caller gave.
        dungeon()->normalLevelIndex = mode == BattleMode::Normal ? level : -1;
        dungeon()->bossLevelIndex = 1;
        data->curWave = 3;
        data->curTempScore = 100;
        data->killCount = kills;
        ADs::getInstance()->lastAdTime = 0.0;
        // Emptied before the opening, because the screen's show event is sent while it opens and
        // must stay in the list.
        bridge->calls.clear();
        // A failed ASSERT leaves only this helper. The calling test goes on and fails at its own
        // checks.
        ASSERT_NE(ui->popUpFormByName("defeat"), nullptr);
        step(2);  // the posted work, then the ad request it makes
    }
    // Closes whatever is open, which after a paid video includes the "dailybox" lying over the
    // defeat screen, so the next lose() meets no leftovers.
    void close() {
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
    // Compares the whole recorded text with its arguments, whereas bridge->count() is asked by the
    // bare name of a call.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(), call));
    }
    int interlevel() const { return count("trackEvent(Interlevel_show,default,default)"); }
    // Visibility flags in the order of kOfferControls, so the rows of expected looks must keep
    // that order too.
    std::vector<bool> look() const { return shownControls("defeat", kOfferControls); }
};

// The limit is about passed levels, not about the level lost: losing level 4 with nothing passed
// shows no offer, and losing level 2 after passing levels 1 to 4 shows it. A boss defeat needs no
// passed level.
TEST_F(DefeatOffers, StoryOffersStartAfterLevelFourAndBossOffersAtOnce) {
    lose(BattleMode::Normal, 4);
    EXPECT_FALSE(shown("defeat", "or17"));
    EXPECT_EQ(count("trackEvent(FailureVideo_show,default,default)"), 0);
    close();
    lose(BattleMode::Boss);
    EXPECT_TRUE(shown("defeat", "or17"));
    EXPECT_EQ(count("trackEvent(FailureVideo_show,default,default)"), 1);
    EXPECT_EQ(text("defeat", "tb8"), "1000");
    EXPECT_EQ(text("defeat", "tb7"), "2");
    close();
    cleared(4);
    lose(BattleMode::Normal);
    EXPECT_TRUE(shown("defeat", "or17"));
    close();
    // Read after the earlier defeats have moved the counter, so the check below sees the endless
    // one alone.
    const int screens = gameData()->loseScreenCount;
    lose(BattleMode::Endless);
    EXPECT_FALSE(shown("defeat", "or17"));
    EXPECT_EQ(gameData()->loseScreenCount, screens) << "an endless defeat touches no counter";
}

// Each look lists the button, its three covers and the note. Without a video the covers replace
// the button, and the note joins them only when the network is gone too.
TEST_F(DefeatOffers, TheOfferLooksByNetworkAndVideo) {
    const struct {
        bool connected, video;
        std::vector<bool> look;
    } cases[] = {
        {true, true, {true, false, false, false, false}},
        {true, false, {false, true, true, true, false}},
        {false, false, {false, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.connected) + std::to_string(c.video));
        // Answered before the defeat, so the look checked first is the one the screen opens with
        // and not one reached by a later refresh.
        online(c.connected, c.video);
        lose(BattleMode::Boss);
        EXPECT_EQ(look(), c.look);
        expectNetworkSwitchesOffer("defeat", kOfferControls);
        close();
    }
}

// With 0 kills the run itself earns nothing, with 600 boss kills it earns 6000 coins. The video's
// 1000 and 2 must be the same in both.
TEST_F(DefeatOffers, TheVideoPaysAThousandCoinsAndTwoJewelsWhateverTheRun) {
    for (int kills : {0, 600}) {
        SCOPED_TRACE(kills);
        lose(BattleMode::Boss, 1, kills);
        // The run's own coins are paid when their count-up ends; let it end first.
        auto* form = popUp<FormLose2>("defeat");
        ASSERT_NE(form, nullptr);
        // The limit of 400 frames turns a screen that never pays into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 400 && !form->coinsPaid(); ++frame) step();
        ASSERT_TRUE(form->coinsPaid());
        // Taken after the run's own coins have arrived, so the differences below hold the video's
        // reward alone.
        const int coins = eco()->coins, jewels = eco()->jewels;
        const int ads = gameData()->getDailyNumManager(DailyTaskType::WatchAds);
        tapIn("defeat", "bt6");
        // The button goes as soon as it is pressed, before any result, so the one opening cannot
        // ask for a second video.
        EXPECT_FALSE(shown("defeat", "bt6"));
        EXPECT_FALSE(shown("defeat", "tb9"));
        EXPECT_EQ(bridge->count("showRewardAd"), 1);
        // Answers as the platform would, under the index of the request the tap has just made. The
        // reward then needs some frames to arrive, hence the steps.
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
        step(3);
        EXPECT_EQ(eco()->coins, coins + 1000);
        EXPECT_EQ(eco()->jewels, jewels + 2);
        EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::WatchAds), ads + 1);
        EXPECT_TRUE(isOpen("dailybox"));
        // The amounts are compared in order: the coins come first, then the jewels.
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), (std::vector<std::string>{"1000", "2"}));
        EXPECT_EQ(count("trackEvent(FailureVideo_click,default,default)"), 1);
        close();
    }
}

// The counter starts at 1. Two defeats raise it to 2 and 3, and the defeat that finds it at 3 sets
// it back to 1 and asks for the ad.
TEST_F(DefeatOffers, ThreeCountedStoryDefeatsRequestTheAdOnTheThird) {
    cleared(5);
    GameData* data = gameData();
    ASSERT_EQ(data->loseScreenCount, 1);
    const int expected[] = {2, 3, 1};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        lose(BattleMode::Normal);
        EXPECT_EQ(data->loseScreenCount, expected[round]);
        // The expected number is 1 and not a running total, because lose() has cleared the calls
        // of the earlier rounds.
        EXPECT_EQ(bridge->count("showFullAd"), round == 2 ? 1 : 0);
        EXPECT_EQ(interlevel(), round == 2 ? 1 : 0);
        close();
    }
}

// Opens the screen by hand, since lose() runs two frames after the opening and would hide whether
// the request was sent at once or posted.
TEST_F(DefeatOffers, AStoryRequestIsPostedABossRequestRunsAtOnce) {
    cleared(5);
    GameData* data = gameData();
    data->loseScreenCount = 3;
    data->battleMode = static_cast<int>(BattleMode::Normal);
    dungeon()->normalLevelIndex = 2;
    data->curWave = 3;
    bridge->calls.clear();
    ADs::getInstance()->lastAdTime = 0.0;
    ASSERT_NE(ui->popUpFormByName("defeat"), nullptr);
    EXPECT_EQ(data->loseScreenCount, 1) << "the counter is set back at once";
    EXPECT_EQ(interlevel(), 0) << "the story's request waits a tick";
    step(2);
    EXPECT_EQ(interlevel(), 1);
    EXPECT_EQ(bridge->count("showFullAd"), 1);
    close();

    data->loseScreenCount = 3;
    data->battleMode = static_cast<int>(BattleMode::Boss);
    bridge->calls.clear();
    // Zeroed again, so that the story's ad of a moment ago cannot hold the boss request back.
    ADs::getInstance()->lastAdTime = 0.0;
    ASSERT_NE(ui->popUpFormByName("defeat"), nullptr);
    EXPECT_EQ(data->loseScreenCount, 1);
    EXPECT_EQ(interlevel(), 1) << "a boss defeat sends it at once";
}

// Being a subscriber suppresses both the ad and its Interlevel_show event, but the counter still
// goes from 3 to 1. It therefore does not climb past the value at which the reset happens.
TEST_F(DefeatOffers, ASubscribersCounterStillResetsWithNoRequest) {
    cleared(5);
    gameData()->isSubscribe = true;
    gameData()->loseScreenCount = 3;
    lose(BattleMode::Normal);
    EXPECT_EQ(gameData()->loseScreenCount, 1);
    EXPECT_EQ(bridge->count("showFullAd"), 0);
    EXPECT_EQ(interlevel(), 0);
}

// With no level passed, a story defeat only counts. As the reset belongs to the value 3, a counter
// that has gone by it keeps rising, here 3, 4, 5. A boss defeat does not look at the passed levels
// and acts on the 3.
TEST_F(DefeatOffers, BeforeLevelFiveStoryDefeatsCountUnseenAndABossDefeatActs) {
    GameData* data = gameData();
    data->loseScreenCount = 3;
    lose(BattleMode::Normal);
    EXPECT_EQ(data->loseScreenCount, 4) << "passed unseen";
    EXPECT_EQ(bridge->count("showFullAd"), 0);
    close();
    lose(BattleMode::Normal);
    EXPECT_EQ(data->loseScreenCount, 5);
    close();
    // Put back by hand, because the two story defeats have carried the counter beyond the value
    // the ad waits for.
    data->loseScreenCount = 3;
    lose(BattleMode::Boss);
    EXPECT_EQ(data->loseScreenCount, 1);
    EXPECT_EQ(bridge->count("showFullAd"), 1);
}

}  // namespace
