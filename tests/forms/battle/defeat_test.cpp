// The defeat screen "defeat": what each mode records, counts, reports and pays, the count-ups
// on director frames, and where its buttons lead.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/BattleMode.h"
#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/WingmanManager.h"
#include "forms/battle/FormLose2.h"
#include "forms/support/LevelPanelFixture.h"

namespace {

using formstest::LevelPanelTest;
using zelmo::BattleMode;
using zelmo::FormLose2;

// Unlike the offer tests, lose() here runs no frame after the opening. The count-up tests rely on
// this: their first step() is frame 1 of the screen.
class Defeat : public LevelPanelTest {
protected:
    void SetUp() override {
        LevelPanelTest::SetUp();
        // The failed-level report needs the ids the platform side gives.
        DcUtil::appid = "app";
        DcUtil::uid = "player";
        DcUtil::version = "1.0";
    }

    // A lost run as the revive dialog leaves it: the run's fields, then "defeat" opened.
    FormLose2* lose(BattleMode mode, int level, int difficulty, int wave, int score, int kills,
                    int bossKills = 0) {
        GameData* data = gameData();
        data->battleMode = static_cast<int>(mode);
        data->levelDifficulty = difficulty;
        // The index of the other mode gets a neutral value, -1 for the story and 1 for the boss,
        // so that a level written to the wrong mode's record would show.
        dungeon()->normalLevelIndex = mode == BattleMode::Normal ? level : -1;
        dungeon()->bossLevelIndex = mode == BattleMode::Boss ? level : 1;
        data->curWave = wave;
        data->curTempScore = score;
        data->killCount = kills;
        data->bossKillCount = bossKills;
        // The opened form is handed back for its coin queries. Callers check it for null before
        // they use it.
        return UIManager::castHolder<FormLose2>(ui->popUpFormByName("defeat"));
    }
    std::string text(const std::string& name) const {
        auto* label = dynamic_cast<UILabelBase*>(control("defeat", name));
        return label ? label->getString() : "<none>";
    }
    // Frames until the coins are paid (at most `limit`).
    int framesUntilPaid(FormLose2* form, int limit = 400) {
        // Frames are counted from 1, and -1 means the limit ran out, so callers test for a result
        // above 0. A form that had paid at the opening would still give 1.
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (form->coinsPaid()) return frame;
        }
        return -1;
    }
};

// One row of the table: the run up to bossKills, then what the screen must make of it.
struct Variant {
    BattleMode mode;
    int level;
    int difficulty;
    int wave;
    int kills;
    int bossKills;
    // The run's whole pay, which getCoins() must already give at the opening, before the count-up
    // has paid it.
    int coins;
    bool counted;           // fail counters and the screen counter
    // The level, plus 1000 on difficulty 1 or 10000 on difficulty 2: level 12 on 1 gives 1012,
    // level 5 on 2 gives 10005.
    int failedId;           // -1: no report
    // Made of the same id and the wave, so level 7 lost in wave 2 gives "lose_7_2".
    std::string loseEvent;  // "" for none
};

class DefeatVariants : public Defeat, public ::testing::WithParamInterface<Variant> {};

TEST_P(DefeatVariants, RecordCountReportAndPayByMode) {
    const Variant& c = GetParam();
    GameData* data = gameData();
    // Both counters start above zero, the fail count at 2 and the plane count at 1, so a wrongful
    // reset would be seen as well as a missing or doubled count.
    for (int i = 0; i < 2; ++i) data->setNormalFailCount();
    data->resetPopFire3Count(false);  // used up by its offer
    data->setPopPlaneCount();
    const int screens = data->loseScreenCount;
    const int coinsBefore = eco()->coins;

    FormLose2* form = lose(c.mode, c.level, c.difficulty, c.wave, 500, c.kills, c.bossKills);
    ASSERT_NE(form, nullptr);
    // The amount is fixed at the opening. Only its payment waits for the count-up, which the next
    // two checks follow.
    EXPECT_EQ(form->getCoins(), c.coins);
    ASSERT_GT(framesUntilPaid(form), 0);
    EXPECT_EQ(eco()->coins, coinsBefore + c.coins);

    // The score of 500 must land in the record of its own mode. Story records are kept by level
    // and difficulty, boss records by level, and the endless mode has a single one.
    switch (c.mode) {
        case BattleMode::Normal:
            EXPECT_EQ(data->getLevelBestScore(c.level, c.difficulty), 500);
            break;
        case BattleMode::Boss:
            EXPECT_EQ(data->getBossBestScore(c.level, 0), 500);
            break;
        default:
            EXPECT_EQ(data->endlessBestScore, 500);
            break;
    }
    const bool story = c.mode == BattleMode::Normal;
    // Only a counted story defeat moves the fail counters. A boss defeat is marked as counted too,
    // but that concerns the screen counter alone.
    EXPECT_EQ(data->normalFailCount, story && c.counted ? 3 : 2);
    EXPECT_EQ(data->popFire3Count, -1) << "a counter used up stays so";
    EXPECT_EQ(data->popPlaneCount, story && c.counted ? 2 : 1);
    EXPECT_EQ(data->loseScreenCount, screens + (c.counted ? 1 : 0));

    // The macro is needed because a failed ASSERT inside the helper would end only the helper, and
    // the checks below would then read an unfinished list.
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    // The posts travel apart, so the marker may overtake them: wait for what is expected too.
    if (c.failedId >= 0) stepUntil([this] { return !levelReports("LevelFailedVer").empty(); });
    if (!c.loseEvent.empty()) waitForEvent(c.loseEvent);
    EXPECT_EQ(levelReports("LevelFailedVer"),
              c.failedId < 0 ? std::vector<int>{} : std::vector<int>{c.failedId});
    // Looks at all recorded events and not just for the expected one, so a second or a wrong lose
    // event fails too. Where none is expected, loseEvent is empty and the comparison fails on
    // whatever turns up.
    int loseEvents = 0;
    for (const std::string& event : analyticsEvents()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (event.rfind("lose_", 0) != 0) continue;
        ++loseEvents;
        EXPECT_EQ(event, c.loseEvent);
    }
    EXPECT_EQ(loseEvents, c.loseEvent.empty() ? 0 : 1);
}

// Counting and reporting are separate: level 7 lost in wave 1 is not counted, yet it is reported
// as 7 and sends "lose_7_1". Level 18 still sends a lose event and level 19 none. The endless pay
// is 50 kills plus 2 bosses at ten, 70 coins.
INSTANTIATE_TEST_SUITE_P(Runs, DefeatVariants,
                         ::testing::Values(
                             // Story: counted on a chapter's boss level or from the second wave on.
                             Variant{BattleMode::Normal, 7, 0, 1, 30, 0, 30, false, 7, "lose_7_1"},
                             Variant{BattleMode::Normal, 7, 0, 2, 30, 0, 30, true, 7, "lose_7_2"},
                             Variant{BattleMode::Normal, 12, 1, 1, 0, 0, 0, true, 1012, "lose_1012_1"},
                             Variant{BattleMode::Normal, 18, 0, 3, 5, 0, 5, true, 18, "lose_18_3"},
                             Variant{BattleMode::Normal, 19, 0, 3, 5, 0, 5, true, 19, ""},
                             Variant{BattleMode::Normal, 5, 2, 1, 5, 0, 5, false, 10005, "lose_10005_1"},
                             // Boss: ten coins a kill, always counted on the screen counter, no report.
                             Variant{BattleMode::Boss, 2, 0, 1, 600, 0, 6000, true, -1, ""},
                             // Endless: a kill and ten a boss, nothing counted.
                             Variant{BattleMode::Endless, 0, 0, 4, 50, 2, 70, false, -1, ""}));

// The label stays empty for 60 frames and then grows by a sixtieth of the score in whole numbers.
// For 6000 that is 100 a frame, done at frame 120. For 61 it is 1 a frame, done at frame 121. For
// 45 the division gives 0, and the score appears whole at frame 61.
TEST_F(Defeat, TheScoreCountsUpAfterASecondThenTheCoins) {
    const struct {
        int score;
        std::vector<std::pair<int, std::string>> frames;  // (frames since opening, text of "tb11")
    } cases[] = {
        {45, {{60, ""}, {61, "45"}}},
        {61, {{60, ""}, {61, "1"}, {62, "2"}, {121, "61"}}},
        {6000, {{61, "100"}, {62, "200"}, {120, "6000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        ASSERT_NE(lose(BattleMode::Normal, 3, 0, 1, c.score, 0), nullptr);
        int at = 0;
        for (const auto& [frame, shown] : c.frames) {
            // The table counts frames from the opening, so only the difference to the last checked
            // frame is run.
            step(frame - at);
            at = frame;
            EXPECT_EQ(text("tb11"), shown) << "frame " << frame;
        }
        ui->removePopUpFormByName("defeat");
        step();
    }

    // 30 kills of a story run are shown at once when the score is done, and paid then.
    const int coins = eco()->coins;
    // A score of 45 is done at frame 61 and the coins begin one frame later. As 30 coins are fewer
    // than 60, they too appear in one go, at frame 62.
    FormLose2* story = lose(BattleMode::Normal, 3, 0, 1, 45, 30);
    step(61);
    EXPECT_EQ(text("tb11"), "45");
    EXPECT_EQ(text("tb12"), "");
    EXPECT_EQ(eco()->coins, coins);
    step();
    EXPECT_EQ(text("tb12"), "30");
    EXPECT_TRUE(story->coinsPaid());
    EXPECT_EQ(eco()->coins, coins + 30);
    ui->removePopUpFormByName("defeat");
    step();
    // Closing the screen pays coins that are still open, so a screen that has paid already must
    // add nothing when it goes.
    EXPECT_EQ(eco()->coins, coins + 30) << "paid once";

    // 600 boss kills count 6000 coins up by 100.
    FormLose2* boss = lose(BattleMode::Boss, 1, 0, 1, 10, 600);
    // The score of 10 is done at frame 61, so frame 62 shows the first 100 coins. Sixty such steps
    // end at frame 121: after 58 more frames, at 120, the label is one step short and nothing is
    // paid yet.
    step(62);
    EXPECT_EQ(text("tb12"), "100");
    step(58);
    EXPECT_FALSE(boss->coinsPaid());
    step();
    EXPECT_EQ(text("tb12"), "6000");
    EXPECT_TRUE(boss->coinsPaid());
    // The 30 coins of the story run above plus these 6000.
    EXPECT_EQ(eco()->coins, coins + 6030);
}

TEST_F(Defeat, CoinsAreNeverLostWhenTheScreenGoesFirstOrHasNoCountUp) {
    const int coins = eco()->coins;
    ASSERT_NE(lose(BattleMode::Boss, 1, 0, 1, 6000, 600), nullptr);
    // Half of the first second, so neither the score nor the coins have begun to count when the
    // home button is tapped.
    step(30);
    tapIn("defeat", "bt5");
    step(2);
    EXPECT_EQ(eco()->coins, coins + 6000) << "home before the count-up ended pays them";
    EXPECT_NE(eng::Director::getInstance()->getRunningScene()->getName().find("MainMenu"), std::string::npos);

    // A layout without the count-up labels pays at once.
    restartGame();
    // Only the home button is left, so there is no label whose count-up could end and trigger the
    // payment.
    loadLayouts({R"({"name": "defeat", "width": 1080, "height": 1920,
                    "elements": [{"name": "bt5", "kind": 1, "x": 540, "y": 400, "w": 200, "h": 100}]})"});
    const int before = eco()->coins;
    FormLose2* bare = lose(BattleMode::Endless, 0, 0, 1, 100, 40);
    ASSERT_NE(bare, nullptr);
    // Checked before any frame has run: the payment belongs to the opening itself. Forty endless
    // kills without a boss make 40 coins.
    EXPECT_TRUE(bare->coinsPaid());
    EXPECT_EQ(eco()->coins, before + 40);
}

TEST_F(Defeat, RetryLeadsBackToTheSameLevelOrANewEndlessRun) {
    struct Case {
        BattleMode mode;
        // The name the running scene must have after the tap. The battle scene an endless retry
        // reaches has an empty one.
        std::string scene;
        std::string panelTitle;  // of the panel the map reopens
    };
    // The loading scene hands over to the (stand-in) battle scene on its first frame.
    for (const Case& c :
         {Case{BattleMode::Normal, "MapScene", "Stage 1-2"}, Case{BattleMode::Boss, "BossMapScene", "BOSS 2"},
          Case{BattleMode::Endless, "", ""}}) {
        SCOPED_TRACE(c.scene);
        restartGame();
        GameData* data = gameData();
        // Set to a value other than zero, as are the score and the kills given to lose(), so that
        // the clearing of each can be seen.
        data->endlessDeathCount = 3;
        dungeon()->replayFlag = 0;
        ASSERT_NE(lose(c.mode, 2, 0, 1, 700, 9, 1), nullptr);
        tapIn("defeat", "bt4");
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), c.scene);
        // An endless retry starts the battle itself. A story or boss retry goes to the map, which
        // needs one more frame to take the replay flag and reopen the level panel.
        if (c.mode == BattleMode::Endless) {
            EXPECT_EQ(data->endlessDeathCount, 0);
            EXPECT_EQ(data->curTempScore, 0) << "the next run starts from zero";
            EXPECT_EQ(data->killCount + data->bossKillCount, 0);
            EXPECT_EQ(battleScenes, 1);
            EXPECT_EQ(data->battleMode, static_cast<int>(BattleMode::Endless));
        } else {
            step();
            EXPECT_EQ(data->curTempScore, 0);
            EXPECT_EQ(dungeon()->replayFlag, 0) << "the map has taken the replay";
            ASSERT_TRUE(isOpen("prepare"));
            EXPECT_EQ(dynamic_cast<UILabelBase*>(control("prepare", "tb4"))->getString(), c.panelTitle);
        }
    }
}

TEST_F(Defeat, TheHangarOpensOverTheScreenOnThePlanePage) {
    ASSERT_NE(lose(BattleMode::Normal, 3, 0, 1, 0, 0), nullptr);
    // Starts on another page, so the 1 below must come from the button.
    wingmen()->hangarPage = 2;
    tapIn("defeat", "bt3");
    EXPECT_EQ(wingmen()->hangarPage, 1);
    // The order is part of the check: the defeat screen stays open and lies beneath the hangar.
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"defeat", "upgrade"}));
}

// The two flags differ: trialPlayed falls after a defeat in each of the three modes, planeTrial
// only after a story defeat.
TEST_F(Defeat, ALostTrialRunClearsTheTrialFlags) {
    for (const BattleMode mode : {BattleMode::Normal, BattleMode::Boss, BattleMode::Endless}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Set again for each mode, because the round before has cleared them.
        gameData()->trialPlayed = true;
        gameData()->planeTrial = true;
        ASSERT_NE(lose(mode, 3, 0, 1, 0, 0), nullptr);
        EXPECT_FALSE(gameData()->trialPlayed);
        EXPECT_EQ(gameData()->planeTrial, mode != BattleMode::Normal) << "cleared after a story defeat";
        ui->removePopUpFormByName("defeat");
        step();
    }
}

// Level 7 in wave 2 is a defeat that counts, while in wave 1 it would not. The count is then read
// by the level panel, whose start button opens the offer instead of a battle.
TEST_F(Defeat, FourCountedDefeatsMakeTheNextStartOfferTheTrial) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(lose(BattleMode::Normal, 7, 0, 2, 0, 0), nullptr);
        ui->removePopUpFormByName("defeat");
        step();
    }
    EXPECT_EQ(gameData()->normalFailCount, 4);
    ASSERT_NO_FATAL_FAILURE(openStory(7));
    tapIn("prepare", "bt8");
    EXPECT_TRUE(isOpen("shiyong"));
    EXPECT_EQ(battleScenes, 0);
}

}  // namespace
