// The victory screen "victory" on the sample content: what a story or boss win pays and
// records, the stars, tips, tutorials and hints it queues, its posted work, the score count-up
// and its buttons, through real taps and director frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/BattleMode.h"
#include "battle/DungeonManager.h"
#include "common/DcUtil.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/FullADType.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "forms/battle/FormNormalWin2.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/ADs.h"
#include "shell/NewGameStateManager.h"
#include "shell/abManager.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::BattleMode;
using zelmo::FormNormalWin2;
using GameState = zelmo::NewGameStateManager::GameState;

// The video button, its three covers and the offline note.
const std::vector<std::string> kOfferControls = {"bt4", "or44", "or46", "or47", "tb17"};

// Drives the screen through shared game data: a helper writes the run's mode, level and results,
// opens "victory" and steps one frame, after which the tests read balances, records, open pop-ups
// and the calls recorded by the bridge. Several tests win more than once, and progress carries
// over from win to win, so the order of their cases matters.
class Victory : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        // With the creators cleared, leaving the screen can be read from requestedState, and
        // starting from None lets a test show that nothing was requested.
        states()->creators.clear();
        states()->requestedState = GameState::None;
        gameData()->isSkipTeach = true;  // tutorials only where a test asks for them
    }
    static zelmo::NewGameStateManager* states() {
        return SingletonT<zelmo::NewGameStateManager>::getInstance();
    }
    static zelmo::DungeonManager* dungeon() { return SingletonT<zelmo::DungeonManager>::getInstance(); }

    // Level 1 of the sample counts 14 enemies in its story waves.
    void enemiesOfLevelOne() {
        // The kill percentage needs a current level with chosen waves, and the level can be
        // fetched only after the scene data and the dungeon are loaded. A failed ASSERT leaves
        // this helper but not the calling test.
        ASSERT_TRUE(SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config"));
        zelmo::DungeonManager* d = dungeon();
        d->load();
        d->curNormalLevel = d->normalLevels.getNormalLevel(1);
        ASSERT_NE(d->curNormalLevel, nullptr);
        d->curNormalLevel->chosenWaves = d->curNormalLevel->normalWaves;
    }
    // A story win of `level` on `difficulty`, the screen built and its posted work run.
    void winStory(int level, int difficulty = 0, int kills = 0, int score = 0) {
        // Every input of the run is written each time, so a case does not inherit the difficulty,
        // kills or score of the one before.
        GameData* data = gameData();
        data->battleMode = static_cast<int>(BattleMode::Normal);
        dungeon()->normalLevelIndex = level;
        data->levelDifficulty = difficulty;
        data->killCount = kills;
        data->bossKillCount = 0;
        data->curTempScore = score;
        // Cleared before the screen opens, so that the recorded calls belong to this win alone.
        bridge->calls.clear();
        ASSERT_NE(ui->popUpFormByName("victory"), nullptr);
        // Tips, tutorials and tracked events are posted to the next tick; without this step a test
        // would find none of them.
        step();
    }
    void winBoss(int level, int score = 0) {
        // Difficulty and kills are not written here and keep the values of the previous run.
        GameData* data = gameData();
        data->battleMode = static_cast<int>(BattleMode::Boss);
        dungeon()->bossLevelIndex = level;
        data->curTempScore = score;
        bridge->calls.clear();
        ASSERT_NE(ui->popUpFormByName("victory"), nullptr);
        step();
    }
    void close() {
        ui->removePopUpFormByName("victory");
        // A form that is open twice is listed twice, as two "poptips3" can be, and so is removed
        // twice.
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
    std::vector<std::string> tracked() const {
        std::vector<std::string> events;
        for (const std::string& call : bridge->calls)
            if (call.rfind("trackEvent(", 0) == 0) events.push_back(call);
        return events;
    }
    // Compares the whole call with its closing bracket, so "value,1" does not match an event that
    // ends in "value,10".
    bool tracked(const std::string& call) const {
        const std::vector<std::string> events = tracked();
        return std::find(events.begin(), events.end(), "trackEvent(" + call + ")") != events.end();
    }
    std::vector<std::string> rewardRow() const { return listedAmounts("victory", "tb4", "tb8"); }
    bool shown(const std::string& name) const {
        UIBase* c = control("victory", name);
        return c && c->isVisible();
    }
    // A missing label must differ from an empty one, because the empty text is what the score
    // tests expect during the first second.
    std::string scoreText() const {
        auto* label = dynamic_cast<UILabelBase*>(control("victory", "tb6"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(Victory, AFirstClearPaysInFullAndAReplayATenth) {
    bridge->present("trackEvent");
    GameData* data = gameData();
    ASSERT_EQ(data->normalTopLevel, 1);
    const struct {
        bool firstClear;
        int coins;
        std::vector<std::string> row;  // the first-clear item, the coin item, the bonus item
        int top;
    } cases[] = {
        {true, 1200, {"11", "1200", ""}, 2},
        {false, 120, {"120", ""}, 2},
    };
    // The second case is a replay only because the first has just cleared the level. A first clear
    // of level 1 pays 1200 coins and 11 jewels; the replay pays 120 coins, and its row has no
    // jewel item at all, so it is one entry shorter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstClear ? "first clear" : "replay");
        const int coins = eco()->coins, jewels = eco()->jewels, achieved = data->accUsePower5Count;
        winStory(1);
        EXPECT_EQ(rewardRow(), c.row);
        EXPECT_EQ(eco()->coins, coins + c.coins);
        EXPECT_EQ(eco()->jewels, jewels + (c.firstClear ? 11 : 0));
        EXPECT_EQ(data->accUsePower5Count, achieved + (c.firstClear ? 1 : 0));
        EXPECT_EQ(data->normalTopLevel, c.top);
        // Clears are stored under the level number less one, with one bit for each difficulty:
        // this is level 1 on normal.
        EXPECT_TRUE(data->ispassmode[0].test(0));
        EXPECT_TRUE(tracked("level_up,label,m_0,value,1"));
        close();
    }
}

TEST_F(Victory, TheCoinBalanceEventOfAFirstTenthLevelWin) {
    bridge->present("trackEvent");
    const struct {
        int difficulty;
        int reward;  // level 10's first-clear coins on that difficulty
        int coinsAfterWin;
        bool sent;
    } cases[] = {{1, 6000, 500000, true}, {2, 12000, 2000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinsAfterWin);
        // Sets the balance so that the reward lands exactly on the wanted sum: for 500000 with a
        // reward of 6000 the player goes in with 494000. Level 10 counts as a first clear in both
        // cases, because each uses a difficulty of its own.
        eco()->plusCoin(c.coinsAfterWin - eco()->coins - c.reward);
        winStory(10, c.difficulty);
        ASSERT_EQ(eco()->coins, c.coinsAfterWin);
        const std::string mode = std::to_string(c.difficulty);
        EXPECT_EQ(tracked("Level_10Mode_" + mode + "Coin_,value," + std::to_string(c.coinsAfterWin)), c.sent);
        EXPECT_TRUE(tracked("level_up,label,m_" + mode + ",value,10"));
        close();
        winStory(10, c.difficulty);
        // The replay pays as well, so the event to look for is built from the balance after it and
        // not from coinsAfterWin.
        EXPECT_FALSE(tracked("Level_10Mode_" + mode + "Coin_,value," + std::to_string(eco()->coins)))
            << "replay";
        close();
    }
}

TEST_F(Victory, TheLevelLimitRisesOnTheFirstNormalClearOfLevelSixUpTo17) {
    const struct {
        int limit;
        int difficulty;
        int after;
    } cases[] = {{17, 0, 18}, {18, 0, 18}, {17, 1, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " on " + std::to_string(c.difficulty));
        // Forgets the clears of level 6, so that each case is a first clear and the outcome
        // depends on the limit and the difficulty alone.
        gameData()->ispassmode[5].reset();
        gameData()->planelevellimit = c.limit;
        winStory(6, c.difficulty);
        EXPECT_EQ(gameData()->planelevellimit, c.after);
        // From 17 the limit goes to 18 and the tip opens. At 18, or on a higher difficulty,
        // neither happens, and tipId is then not checked because it may hold an older value.
        const bool raised = c.after != c.limit;
        EXPECT_EQ(isOpen("poptips1"), raised);
        if (raised) {
            EXPECT_EQ(gameData()->tipId, FormNormalWin2::kLimitRaiseTip);
        }
        close();
    }
}

TEST_F(Victory, EverySixthLevelShowsTheBossLookWithoutStarsOrTips) {
    // On an ordinary level 5 stars would bring the tip for plane 4, and a win without counted
    // enemies would add three stars. That neither happens here is due to the level number.
    gameData()->normalStarCount = 5;  // plane 4 unlocks at 5 stars
    winStory(12, 0, 0);
    EXPECT_TRUE(shown("or43"));
    EXPECT_FALSE(shown("or8"));
    EXPECT_FALSE(shown("or42"));
    EXPECT_FALSE(isOpen("poptips3"));
    EXPECT_EQ(gameData()->normalStarCount, 5) << "every sixth level counts no stars";
}

TEST_F(Victory, KillPercentGivesTheRunsStars) {
    // The ratio in double, clamped to the int range before it is truncated.
    EXPECT_EQ(FormNormalWin2::killPercent(49, 100), 49);
    EXPECT_EQ(FormNormalWin2::killPercent(1, 3), 33);
    EXPECT_EQ(FormNormalWin2::killPercent(5, 0), 100);
    EXPECT_EQ(FormNormalWin2::killPercent(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(FormNormalWin2::killPercent(INT_MIN, 1), INT_MIN);

    // Has to come before the wins below, because without counted enemies each of them would get
    // three stars.
    enemiesOfLevelOne();
    const struct {
        int kills;  // of 14 enemies
        int stars;
    } cases[] = {{0, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {14, 3}, {15, 2}};
    // Of 14 enemies, 6 kills are 42 percent and give no star, 7 are 50 and give one, 11 are 78 and
    // still one, 12 are 85 and give two. Three stars take exactly 100: 15 kills make 107 percent
    // and fall back to two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        winStory(1, 0, c.kills);
        EXPECT_EQ(gameData()->runStars, c.stars);
        // The stars light in the order "or15", "or20", "or16", which is not the order of their
        // names.
        EXPECT_EQ(shown("or15"), c.stars >= 1);
        EXPECT_EQ(shown("or20"), c.stars >= 2);
        EXPECT_EQ(shown("or16"), c.stars >= 3);
        close();
    }
    // Without a current level there are no enemies to count, which gives 100 percent as in
    // killPercent(5, 0).
    dungeon()->curNormalLevel = nullptr;
    winStory(1, 0, 0);
    EXPECT_EQ(gameData()->runStars, 3) << "no counted enemies: three stars";
}

TEST_F(Victory, UnlockTipsOfPlanesAndWingmenWithinTwoStarsOfTheirUnlock) {
    // Sample: plane 4 unlocks at 5 stars (type 1), plane 3 at 9 and plane 12 at 15 (type 3);
    // wingman 2 at 12 (type 3). Wingman 4 (type 3 at 3) has had its tip, so that the plane tips
    // from 5 stars show alone.
    const struct {
        int stars;
        int tip;  // 0 for none
        int index;
    } cases[] = {{4, 0, 0},   {5, 40, 4},  {6, 40, 4},  {7, 40, 4},  {8, 0, 0},
                 {11, 40, 3}, {12, 41, 2}, {14, 41, 2}, {15, 40, 12}};
    // A tip is due from the unlock value up to two stars above it. Plane 4 therefore covers 5 to 7
    // and nothing is due at 8; plane 3 covers 9 to 11, wingman 2 takes over from 12 to 14, and at
    // 15 plane 12 is next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // Both records of tips already shown are emptied, or an earlier case would silence a later
        // one: plane 4 is expected at 5, 6 and 7 stars alike.
        gameData()->popupUnluckPlane.reset();
        wingmen()->unlockTipsShown.reset();
        wingmen()->unlockTipsShown.set(4);
        // A replay of a three-star level keeps the star total as it is.
        gameData()->setIsPassLevelMode(2, 0);
        // The entry for level 2 on normal holds its best stars, not a percentage. The win below
        // earns three again, so nothing is added to the total.
        gameData()->levelKillPercent[1][0] = 3;
        gameData()->normalStarCount = c.stars;
        winStory(2, 0, 0);
        ASSERT_EQ(gameData()->normalStarCount, c.stars);
        EXPECT_EQ(isOpen("poptips3"), c.tip != 0);
        if (c.tip == 0) {
            close();
            continue;
        }
        EXPECT_EQ(gameData()->tipId, c.tip);
        // One field carries the index for both kinds of tip; tipId tells them apart, 40 for a
        // plane and 41 for a wingman.
        EXPECT_EQ(gameData()->unlockTipPlane, c.index);
        if (c.tip == 40) {
            EXPECT_TRUE(gameData()->popupUnluckPlane.test(static_cast<size_t>(c.index)));
        } else {
            EXPECT_TRUE(wingmen()->unlockTipsShown.test(static_cast<size_t>(c.index)));
        }
        // Shown once: the next victory does not tip it again.
        close();
        // The star total is unchanged and still in range, so it is the mark set by the first tip
        // that keeps this one away.
        winStory(2, 0, 0);
        EXPECT_FALSE(isOpen("poptips3"));
        close();
    }
}

// The sample design tables with cells of the plane and wingman tables changed: (table type,
// row, column, value); columns 3 and 4 are the unlock type and value of both tables.
void loadDesignTablesWith(const std::vector<std::vector<int>>& cells) {
    // All files are gathered in one writer first, because the game data is loaded as a whole from
    // a single block of bytes.
    tools::EditorDataWriter writer;
    std::string error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MORDAVEL_CONTENT_DIR) + "/gamedata")) {
        std::ifstream in(entry.path());
        const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(writer.addJson(json, error)) << entry.path() << ": " << error;
    }
    // The writer's tables are read-only; rebuild them with the changed cells.
    tools::EditorDataWriter changed;
    for (const auto& table : writer.tables()) {
        auto& copy = changed.addTable(table.type, table.columns);
        for (size_t row = 0; row < table.rows.size(); ++row) {
            tools::EditorDataWriter::Row r = table.rows[row];
            // A row is copied and then patched, and several entries may hit the same row, for
            // example one for the unlock type and one for the unlock value of plane 7.
            for (const auto& cell : cells)
                if (cell[0] == table.type && cell[1] == static_cast<int>(row))
                    r.cells[static_cast<size_t>(cell[2])] = cell[3];
            copy.rows.push_back(r);
        }
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(changed.write(bytes, error)) << error;
    ASSERT_TRUE(
        SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size()));
    // The run data is built from the tables, so it has to be set up again after they are replaced;
    // otherwise the changed cells would not reach the screen.
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
}

// These are the types the tables carry in the design data. The row is the index of the plane or
// wingman: row 7 here is plane 7, and row 2 of the wingman table is wingman 2.
constexpr int kPlaneTable = 4;
constexpr int kWingmanTable = 6;

TEST_F(Victory, APlaneUnlockingAtOneStarNeedsNoTip) {
    const struct {
        int value;
        bool tip;
    } cases[] = {{1, false}, {2, true}};
    // With 2 stars both unlock values lie within the two-star range, since 2 - 1 is 1 and 2 - 2 is
    // 0. The missing tip in the first case therefore comes from the value 1 itself. The tables are
    // loaded again for each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Plane 7: unlocked by stars (type 1) at `value`.
        ASSERT_NO_FATAL_FAILURE(loadDesignTablesWith({{kPlaneTable, 7, 3, 1}, {kPlaneTable, 7, 4, c.value}}));
        gameData()->setIsPassLevelMode(2, 0);
        gameData()->levelKillPercent[1][0] = 3;
        gameData()->normalStarCount = 2;
        winStory(2);
        EXPECT_EQ(isOpen("poptips3"), c.tip);
        if (c.tip) {
            EXPECT_EQ(gameData()->unlockTipPlane, 7);
        }
        close();
    }
}

TEST_F(Victory, APlaneTipAndAWingmanTipCanQueueOnOneVictory) {
    // Wingman 2 unlocks at 5 stars, as plane 4 does.
    ASSERT_NO_FATAL_FAILURE(loadDesignTablesWith({{kWingmanTable, 2, 4, 5}}));
    gameData()->setIsPassLevelMode(2, 0);
    gameData()->levelKillPercent[1][0] = 3;
    gameData()->normalStarCount = 5;
    winStory(2);
    // The plane tip is queued before the wingman tip. Wingman 4, due at 3 stars, is also in range
    // at 5, yet just one wingman tip opens, and it is for wingman 2.
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"victory", "poptips3", "poptips3"}));
    std::vector<std::string> texts;
    // Both tips have the same form name, so the labels are taken from each open form in turn, in
    // the order the forms were opened.
    for (UIBase* holder : ui->getPopUpForms()) {
        if (holder->getFormName() != "poptips3") continue;
        auto* label = holder->findChildByName<UILabelBase>("", "tb2");
        texts.push_back(label ? label->getString() : "");
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Plane 4"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("Wingman 2"), std::string::npos) << texts[1];
    EXPECT_TRUE(gameData()->popupUnluckPlane.test(4));
    EXPECT_TRUE(wingmen()->unlockTipsShown.test(2));
}

TEST_F(Victory, AnUnlockedPlaneGetsNoTip) {
    gameData()->setPlaneUnclock(4);
    gameData()->setIsPassLevelMode(2, 0);
    gameData()->levelKillPercent[1][0] = 3;
    // At 6 stars plane 4 is in range and would get its tip, while wingman 4 with its 3 stars is
    // just out of range. Having the plane is the one thing that keeps "poptips3" closed.
    gameData()->normalStarCount = 6;
    winStory(2);
    EXPECT_FALSE(isOpen("poptips3"));
}

TEST_F(Victory, TutorialsAndHintsByTheirFlagsAndStarRanges) {
    // The tutorial data is loaded first so that a tutorial can start at all, and the skip flag set
    // by SetUp is replaced in each case.
    ASSERT_TRUE(TeachDataManager::getInstance()->initWithFile("teachData.bin"));
    const struct {
        int stars;
        bool skip;
        int tutorial;  // -1: none
        int hint;      // 0: none
    } cases[] = {
        {3, false, 2, 0},    // level 1 cleared on normal
        {3, true, -1, 0},    // skipped tutorials
        {7, false, 14, 0},   // 2 is done: the plane upgrade
        {12, false, 17, 0},  // level 3 cleared, no wingman levelled
        {19, false, -1, 44}, {25, false, -1, 45}, {40, false, -1, 46}, {50, false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        GameData* data = gameData();
        data->propteachlevel.reset();
        data->isSkipTeach = c.skip;
        data->setIsPassLevelMode(1, 0);
        data->setIsPassLevelMode(3, 0);
        // Tutorial 2 comes first once level 1 is cleared, so the cases that expect something else
        // mark it as done.
        if (c.tutorial != 2) data->setIsLevelTeached(2);
        data->setIsPassLevelMode(2, 0);
        data->levelKillPercent[1][0] = 3;
        data->normalStarCount = c.stars;
        winStory(2);
        TeachManager* teach = TeachManager::getInstance();
        EXPECT_EQ(teach->getCurTeachIndex(), c.tutorial);
        EXPECT_EQ(isOpen("poptips1"), c.hint != 0);
        if (c.hint != 0) {
            EXPECT_EQ(data->tipId, c.hint);
            // The hint's flag is its tip number less 40, so tip 44 sets flag 4 and tip 46 sets
            // flag 6.
            EXPECT_TRUE(data->getIsLevelTeached(c.hint - 40));
        }
        // The teach manager is shared by all cases; a tutorial left running would still give its
        // index to the next check.
        if (teach->isTeaching()) teach->setTeachEnd();
        close();
        if (c.hint == 0) continue;
        winStory(2);
        EXPECT_FALSE(isOpen("poptips1")) << "a hint shows once";
        close();
    }
}

TEST_F(Victory, TheSubscriptionBonusIsPaidOnlyToSubscribers) {
    for (bool subscriber : {false, true}) {
        SCOPED_TRACE(subscriber);
        gameData()->isSubscribe = subscriber;
        const int coins = eco()->coins;
        winStory(1);  // 1200 coins, a bonus of 240
        auto* bonus = dynamic_cast<UILabelBase*>(control("victory", "tb19"));
        ASSERT_NE(bonus, nullptr);
        // The label shows a fifth of the coins to everyone, 240 of 1200 and 24 of 120. Whether the
        // bonus is paid can be seen only from the balance checked below.
        EXPECT_EQ(bonus->getString(), subscriber ? "24" : "240");
        close();
        // The second round is a replay worth 120 coins, a bonus of 24.
        if (!subscriber) {
            EXPECT_EQ(eco()->coins, coins + 1200);
        } else {
            EXPECT_EQ(eco()->coins, coins + 120 + 24);
        }
    }
}

TEST_F(Victory, AStoryWinCountsAllThreeStoryTasksAndABossWinTheBossTask) {
    GameData* data = gameData();
    auto count = [data](DailyTaskType t) { return data->getDailyNumManager(t); };
    winStory(1, 0);
    EXPECT_EQ(count(DailyTaskType::PlayNormal), 1);
    EXPECT_EQ(count(DailyTaskType::PlayHard), 1);
    EXPECT_EQ(count(DailyTaskType::PlayEpic), 1);
    EXPECT_EQ(count(DailyTaskType::BeatBoss), 0);
    close();
    winBoss(1);
    // The story count is still 1 after the boss win, so neither kind of win adds to the tasks of
    // the other.
    EXPECT_EQ(count(DailyTaskType::PlayNormal), 1);
    EXPECT_EQ(count(DailyTaskType::BeatBoss), 1);
}

TEST_F(Victory, ABossWinPaysFirstClearJewelsAndRecordsTheBestScore) {
    GameData* data = gameData();
    ASSERT_EQ(data->findbossindex, 1);
    const int jewels = eco()->jewels, coins = eco()->coins;
    winBoss(1, 5000);
    // Boss 1: 20 jewels on the first clear, 3000 coins a win, ten times that before the clear.
    EXPECT_EQ(eco()->jewels, jewels + 20);
    EXPECT_EQ(eco()->coins, coins + 30000);
    EXPECT_EQ(rewardRow(), (std::vector<std::string>{"20", "30000", ""}));
    EXPECT_TRUE(data->passbossmode[0].test(0));
    EXPECT_EQ(data->getBossBestScore(1, 0), 5000);
    // The index moves from 1 to 2 because the boss just won is the one it pointed at.
    EXPECT_EQ(data->findbossindex, 2);
    EXPECT_TRUE(shown("or43"));
    EXPECT_EQ(data->winScreenCount, 1) << "boss wins are not counted";
    close();

    winBoss(1, 4000);
    EXPECT_EQ(eco()->jewels, jewels + 20);
    // The second win adds the plain 3000 to the first 30000 and brings no more jewels, and its
    // lower score leaves the best score alone.
    EXPECT_EQ(eco()->coins, coins + 33000);
    EXPECT_EQ(data->getBossBestScore(1, 0), 5000);
    EXPECT_EQ(data->findbossindex, 2) << "moves only when the level won equals it";
}

TEST_F(Victory, PostedWorkRunsOnTheNextTickInTheOrderOfTheFill) {
    bridge->present("trackEvent");
    GameData* data = gameData();
    // Three stars from this win make 6, which is within two of plane 4's 5. Wingman 4, due at 3,
    // is already out of range, so a single tip is expected.
    data->normalStarCount = 3;  // plane 4 is due at 5 stars once this win adds three
    data->setIsPassLevelMode(1, 0);
    data->setIsLevelTeached(2);
    data->battleMode = 0;
    dungeon()->normalLevelIndex = 10;
    data->levelDifficulty = 0;
    data->killCount = 0;
    bridge->calls.clear();
    // The screen is opened directly because winStory steps a frame, and this test has to look at
    // the state before that frame.
    ASSERT_NE(ui->popUpFormByName("victory"), nullptr);
    EXPECT_FALSE(isOpen("poptips3"));
    EXPECT_TRUE(tracked().empty()) << "nothing before the next tick";
    step();
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"victory", "poptips3"}));
    const std::vector<std::string> events = tracked();
    ASSERT_EQ(events.size(), 2u);
    // Just the start of the event is compared, because the balance in it is not fixed by this
    // test. The coin event must come before the level event.
    EXPECT_EQ(events[0].rfind("trackEvent(Level_10Mode_0Coin_", 0), 0u);
    EXPECT_EQ(events[1], "trackEvent(level_up,label,m_0,value,10)");
}

TEST_F(Victory, TheScoreCountsUpAfterASecond) {
    const struct {
        int score;
        std::vector<std::pair<int, std::string>> frames;  // (frames since the build, text)
    } cases[] = {
        {45, {{60, ""}, {61, "45"}}},
        {61, {{60, ""}, {61, "1"}, {62, "2"}, {120, "60"}, {121, "61"}, {130, "61"}}},
        {6000, {{61, "100"}, {62, "200"}, {119, "5900"}, {120, "6000"}}},
        {-30, {{60, ""}, {61, "-30"}}},
    };
    // The text stays empty for 60 frames and then grows by the score divided by 60 in whole
    // numbers. For 61 that is 1 a frame, so frame 120 shows 60 and frame 121 the full 61; 6000
    // grows by 100 and is complete at frame 120. For 45 and -30 the division gives 0, and the
    // whole score appears at once on frame 61.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        gameData()->battleMode = 0;
        dungeon()->normalLevelIndex = 1;
        gameData()->curTempScore = c.score;
        // Opened without winStory, whose extra step would shift each frame number by one.
        ASSERT_NE(ui->popUpFormByName("victory"), nullptr);
        int at = 0;
        for (const auto& [frame, text] : c.frames) {
            step(frame - at);
            at = frame;
            EXPECT_EQ(scoreText(), text) << "frame " << frame;
        }
        close();
    }
}

TEST_F(Victory, AStoryWinIsReportedWithItsLevelId) {
    DcUtil::appid = "app";
    DcUtil::uid = "player";
    winStory(3, 1);
    ASSERT_TRUE(stepUntil([this] { return !levelReports("LevelSuccessVer").empty(); }));
    // Level 3 on difficulty 1 is reported as 1003, so the id carries the difficulty as well as the
    // level.
    EXPECT_EQ(levelReports("LevelSuccessVer"), std::vector<int>{1003});
    close();
    winBoss(1);
    // The frames give a report time to reach the server, so that the unchanged list shows none was
    // sent for the boss.
    step(30);
    EXPECT_EQ(levelReports("LevelSuccessVer"), std::vector<int>{1003}) << "a boss win reports none";
}

TEST_F(Victory, AWonTrialRunOffersThePlaneAndEndsTheTrial) {
    GameData* data = gameData();
    data->trialPlayed = true;
    data->planeTrial = true;
    winStory(1);
    EXPECT_FALSE(data->planeTrial);
    EXPECT_TRUE(isOpen("bao"));
    EXPECT_FALSE(data->trialPlayed) << "\"bao\" takes the offer when it opens";
    close();
    // Only the trial flag is set again; trialPlayed stays false because "bao" used it up. The
    // screen acts on the trial only when both are set, so the flag survives this win.
    data->planeTrial = true;
    winStory(1);
    EXPECT_TRUE(data->planeTrial) << "no trial was offered";
    EXPECT_FALSE(isOpen("bao"));
}

TEST_F(Victory, TheHeaderOpensTheStoreOnItsCoinAndJewelPages) {
    const struct {
        const char* button;
        int page;
    } cases[] = {{"bt2", 1}, {"bt1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        winStory(1);
        // Starts on a page that neither button opens, so that both 1 and 0 must have been written
        // by the tap.
        gameData()->storeTab = 2;
        tapIn("victory", c.button);
        EXPECT_TRUE(isOpen("store"));
        EXPECT_EQ(gameData()->storeTab, c.page);
        close();
    }
}

TEST_F(Victory, ContinueOpensTheMapWhichOpensTheNextLevel) {
    winStory(1, 0, 0, 900);
    tapIn("victory", "bt6");
    // Besides asking for the map, the button sets the replay flag and clears the run's score of
    // 900.
    EXPECT_EQ(dungeon()->replayFlag, 2);
    EXPECT_EQ(gameData()->curTempScore, 0);
    EXPECT_EQ(states()->requestedState, GameState::Map);
    close();
    winBoss(1);
    tapIn("victory", "bt6");
    // The request for the story map is still stored from the first half; the boss map differs from
    // it, so this value must come from the second tap.
    EXPECT_EQ(states()->requestedState, GameState::BossMap);
}

TEST_F(Victory, HomeGoesToTheHubAndTheHangarOpensOverTheScreen) {
    wingmen()->unlockTipsShown.set(4);  // no wingman tip over the screen
    winStory(1);
    // Set to 0 so that the 1 below is known to come from the button.
    SingletonT<WingmanManager>::getInstance()->hangarPage = 0;
    tapIn("victory", "bt5");
    EXPECT_EQ(SingletonT<WingmanManager>::getInstance()->hangarPage, 1);
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"victory", "upgrade"}));
    EXPECT_EQ(states()->requestedState, GameState::None);
    // The hangar lies over the victory screen and is closed before the home button beneath it is
    // tapped.
    ui->removePopUpFormByName("upgrade");
    step();
    tapIn("victory", "bt7");
    EXPECT_EQ(states()->requestedState, GameState::MainMenu);
}

TEST_F(Victory, AnEndlessWinPaysNothingAndLeavesThroughHome) {
    GameData* data = gameData();
    data->battleMode = static_cast<int>(BattleMode::Endless);
    data->curTempScore = 7000;
    const int coins = eco()->coins, wins = data->winScreenCount;
    ASSERT_NE(ui->popUpFormByName("victory"), nullptr);
    step();
    // An endless win takes no part in the payout: the balance and the win counter keep their
    // values and the reward list stays empty in spite of the score of 7000.
    EXPECT_EQ(eco()->coins, coins);
    EXPECT_EQ(data->winScreenCount, wins);
    EXPECT_TRUE(rewardRow().empty());
    tapIn("victory", "bt6");
    tapIn("victory", "bt5");
    EXPECT_EQ(states()->requestedState, GameState::None) << "continue and hangar are not wired";
    EXPECT_FALSE(isOpen("upgrade"));
    tapIn("victory", "bt7");
    EXPECT_EQ(states()->requestedState, GameState::MainMenu);
}

// --- the video offer, the interstitial and the rating prompt ------------------------------

class VictoryOffers : public Victory {
protected:
    void SetUp() override {
        Victory::SetUp();
        answerVideos();
    }
    void online(bool connected, bool video) { answerVideos(connected, video); }
    // Levels 1 to `n` cleared on normal, the top level past them.
    void cleared(int n) {
        // Writes the progress directly and opens no screen, so the win counter is not raised on
        // the way.
        for (int level = 1; level <= n; ++level) gameData()->setIsPassLevelMode(level, 0);
        gameData()->setCurTopLevel(n + 1);
    }
    // The look of the offer: (bt4, or44, or46, or47, tb17) shown.
    std::vector<bool> look() const { return shownControls("victory", kOfferControls); }
    // A story win, the interstitial's quiet time over.
    void storyWinWithAdTime(int level) {
        // Winding the last ad time back lets the interstitial show again. A test that leaves this
        // out stays within the quiet time of the ad before.
        ADs::getInstance()->lastAdTime = 0.0;
        winStory(level);
        step();  // the ad request goes out a tick later
    }
    int fullAds() const { return bridge->count("showFullAd"); }
    int interlevelEvents() const {
        return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(),
                                           std::string("trackEvent(Interlevel_show,default,default)")));
    }
};

TEST_F(VictoryOffers, StoryOffersStartAfterLevelFourWasClearedAndBossOffersAlways) {
    // The wins themselves build up the progress. The first win of level 4 still shows no offer, as
    // the level has to be cleared before the screen opens.
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        winStory(level);
        EXPECT_FALSE(shown("or40"));
        EXPECT_FALSE(tracked("VictoryVideo_show,default,default"));
        close();
    }
    winStory(5);
    EXPECT_TRUE(shown("or40"));
    EXPECT_TRUE(tracked("VictoryVideo_show,default,default"));
    close();

    restart();
    // What SetUp prepared is prepared again after the restart: no scene creators, recorded events
    // and a video that is ready.
    states()->creators.clear();
    bridge->present("trackEvent");
    online(true, true);
    winBoss(1);
    EXPECT_TRUE(shown("or40")) << "no gate after a boss";
    EXPECT_TRUE(tracked("VictoryVideo_show,default,default"));
}

TEST_F(VictoryOffers, TheOfferLooksByNetworkAndVideo) {
    cleared(4);
    const struct {
        bool connected, video;
        std::vector<bool> look;
        bool showEvent;
    } cases[] = {
        {true, true, {true, false, false, false, false}, true},
        {true, false, {false, true, true, true, false}, false},
        {false, false, {false, true, true, true, true}, false},
    };
    // In the order of kOfferControls, a ready video shows the button alone, a missing video shows
    // the three covers, and being offline adds the note to them. The show event goes out only when
    // the video can be watched.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.connected) + std::to_string(c.video));
        online(c.connected, c.video);
        winStory(2);
        EXPECT_EQ(look(), c.look);
        EXPECT_EQ(tracked("VictoryVideo_show,default,default"), c.showEvent);
        expectNetworkSwitchesOffer("victory", kOfferControls);
        close();
    }
}

TEST_F(VictoryOffers, TheVideoOffersTheCoinsTimesOnePointOneAndTwoJewels) {
    // The amount times 1.1 with the fraction cut off: 7 gives 7.7 and so 7, and 1200 gives 1320.
    // The replay below offers 154 for its 140.
    const struct { int coins, offered; } cases[] = {{100, 110}, {7, 7}, {1200, 1320}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(FormNormalWin2::videoCoinsFor(c.coins), c.offered) << c.coins;

    cleared(4);
    winStory(2);  // a replay worth 140 coins
    auto* coins = dynamic_cast<UILabelBase*>(control("victory", "tb10"));
    auto* jewels = dynamic_cast<UILabelBase*>(control("victory", "tb11"));
    ASSERT_TRUE(coins && jewels);
    EXPECT_EQ(coins->getString(), "154");
    EXPECT_EQ(jewels->getString(), "2");
}

TEST_F(VictoryOffers, TheVideoPaysListsAndReports) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss" : "story");
        cleared(4);
        if (boss)
            winBoss(1);
        else
            winStory(2);
        // Read after the win has paid, so that the differences below come from the video alone.
        const int coins = eco()->coins, jewels = eco()->jewels;
        const int ads = gameData()->getDailyNumManager(DailyTaskType::WatchAds);
        // A first boss win pays ten times its 3000 coins; the story replay 140.
        const int offered = FormNormalWin2::videoCoinsFor(boss ? 30000 : 140);
        // A reward left over from elsewhere. It must not appear in the box, which lists the coins
        // and the 2 jewels but not these 3.
        gameData()->setRewardTypeAndNum(static_cast<int>(RewardType::Bomb), 3);
        tapIn("victory", "bt4");
        EXPECT_FALSE(shown("bt4"));
        EXPECT_FALSE(shown("tb15"));
        EXPECT_EQ(bridge->count("showRewardAd"), 1);
        bridge->calls.clear();
        // The result is given for the request opened by the tap, and the steps after it let the
        // answer reach the screen.
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
        step(3);
        EXPECT_EQ(eco()->coins, coins + offered);
        EXPECT_EQ(eco()->jewels, jewels + 2);
        EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::WatchAds), ads + 1);
        EXPECT_TRUE(isOpen("dailybox"));
        EXPECT_EQ(gameData()->pendingRewards.size(), 0u) << "\"dailybox\" listed and emptied them";
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"),
                  (std::vector<std::string>{std::to_string(offered), "2"}));
        // Other events may go out as well, so just these two kinds are kept and their order
        // compared. The second belongs to story wins alone.
        std::vector<std::string> events;
        for (const std::string& e : tracked())
            if (e.find("VictoryVideo_click") != std::string::npos ||
                e.find("level_double_rewards") != std::string::npos)
                events.push_back(e);
        std::vector<std::string> expected = {"trackEvent(VictoryVideo_click,default,default)"};
        if (!boss) expected.push_back("trackEvent(level_double_rewards,default,default)");
        EXPECT_EQ(events, expected);
        close();
    }
}

TEST_F(VictoryOffers, AFailedVideoPaysNothingAndALateOneAfterTheScreenIsGoneNeither) {
    cleared(4);
    winStory(2);
    const int coins = eco()->coins;
    tapIn("victory", "bt4");
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, false);
    step(3);
    EXPECT_EQ(eco()->coins, coins);
    EXPECT_FALSE(shown("bt4")) << "the used look stays";
    close();
    // Raises the event a late video would raise. The screen is gone, so nothing may answer it: no
    // coins and no reward box.
    ui->callUIRefreshFunctionsWithName(FormNormalWin2::kVideoEvent);
    step(2);
    EXPECT_EQ(eco()->coins, coins);
    EXPECT_FALSE(isOpen("dailybox"));
}

TEST_F(VictoryOffers, TheInterstitialCounterOnceLevelFiveIsCleared) {
    cleared(5);
    GameData* data = gameData();
    ASSERT_EQ(data->winScreenCount, 1);
    // Each win raises it to 2, requests the ad and sets it back to 1.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // The helper resets the ad time in each round, so every round can show an ad.
        storyWinWithAdTime(2);
        EXPECT_EQ(data->winScreenCount, 1);
        EXPECT_EQ(fullAds(), 1);
        EXPECT_EQ(interlevelEvents(), 1);
        EXPECT_EQ(data->fullAdType, static_cast<int>(FullADType::None));
        close();
    }
}

TEST_F(VictoryOffers, TheEventGoesOutInsideTheQuietTimeWhenNothingShows) {
    cleared(5);
    storyWinWithAdTime(2);
    ASSERT_EQ(fullAds(), 1);
    close();
    winStory(2);  // within the quiet time; the win clears the recorded calls
    // The same extra tick that storyWinWithAdTime takes, so an ad would have had time to go out.
    // The event is counted although no ad is shown.
    step();
    EXPECT_EQ(fullAds(), 0);
    EXPECT_EQ(interlevelEvents(), 1);
}

TEST_F(VictoryOffers, TheFirstClearOfLevelFiveActsByTheCounter) {
    const struct {
        int before;  // counter before the first clear of level 5
        int after;
        bool ad;
    } cases[] = {{4, 1, true}, {2, 3, false}};
    // From 4 the win raises the counter to 5, which requests the ad and sets it back to 1; from 2
    // it goes to 3 and nothing is requested. With level 5 cleared, the next win takes that 3 to 4,
    // which does request one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        restart();
        states()->creators.clear();
        bridge->present("trackEvent");
        bridge->present("showFullAd");
        gameData()->isSkipTeach = true;
        cleared(4);
        // A restart can bring back saved progress, so the clear of level 5 from the case before is
        // removed to make this one a first clear again.
        gameData()->ispassmode[4].reset();
        gameData()->winScreenCount = c.before;
        storyWinWithAdTime(5);
        EXPECT_EQ(gameData()->winScreenCount, c.after);
        EXPECT_EQ(fullAds(), c.ad ? 1 : 0);
        close();
        if (c.ad) continue;
        storyWinWithAdTime(2);
        EXPECT_EQ(gameData()->winScreenCount, 1) << "4 requests and resets";
        EXPECT_EQ(fullAds(), 1);
    }
}

TEST_F(VictoryOffers, SubscribersAndTheSwitchOffGetNoAdButTheCounterResets) {
    cleared(5);
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "subscriber" : "switch off");
        // One cause at a time: first a subscriber with the ad switch on, then a player without a
        // subscription with it off. The counter still goes from 1 to 2 and back, but neither the
        // ad nor its event goes out.
        gameData()->isSubscribe = which == 0;
        abManager::getInstance()->showNormalAD = which != 0 ? false : true;
        gameData()->winScreenCount = 1;
        storyWinWithAdTime(2);
        EXPECT_EQ(gameData()->winScreenCount, 1);
        EXPECT_EQ(fullAds(), 0);
        EXPECT_EQ(interlevelEvents(), 0);
        close();
    }
}

TEST_F(VictoryOffers, BossWinsDoNotCountButMayShowTheAd) {
    GameData* data = gameData();
    // The boss win leaves the 2 as it is, and 2 is enough to request the ad, after which the
    // counter is set to 1. Had the win been counted, it would have stood at 3, which the second
    // half shows requests nothing.
    data->winScreenCount = 2;
    ADs::getInstance()->lastAdTime = 0.0;
    winBoss(1);
    step();
    EXPECT_EQ(data->winScreenCount, 1);
    EXPECT_EQ(fullAds(), 1);
    close();
    data->winScreenCount = 3;
    // Reset once more, so that the missing ad is due to the counter and not to the quiet time.
    ADs::getInstance()->lastAdTime = 0.0;
    winBoss(1);
    step();
    EXPECT_EQ(data->winScreenCount, 3);
    EXPECT_EQ(fullAds(), 0);
}

TEST_F(VictoryOffers, TheRatingPromptAtLevelFourAndEveryTenthFromTwenty) {
    const struct {
        int level;
        bool top;
        bool popRate;
        bool opens;
    } cases[] = {
        {4, true, false, true},   {4, false, false, false},  {4, true, true, false},
        {25, true, false, false}, {30, true, false, true},   {20, true, false, true},
        {10, true, false, false}, {30, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.top ? " top" : "") + (c.popRate ? " rated" : ""));
        // Winning the top level itself makes it a new clear; a top level one higher makes the same
        // win a replay, which does not ask for a rating. Of the new clears, 4, 20 and 30 ask,
        // while 10 and 25 do not, nor does 4 once the prompt is marked as done.
        gameData()->normalTopLevel = c.top ? c.level : c.level + 1;
        gameData()->isPopRate = c.popRate;
        winStory(c.level);
        EXPECT_EQ(isOpen("rate"), c.opens);
        close();
    }
}

}  // namespace
