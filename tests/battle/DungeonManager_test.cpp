// Modes and waves: which list a battle plays, the banners, the enemy hit-point factor, the
// endless picks and the counters, over design tables written by the table writer.
#include "battle/DungeonManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleMode.h"
#include "data/DailyTaskType.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/ZelmoTools.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "app/FormRegistry.h"
#include "app/GameProcess.h"
#include "shell/abManager.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

using Kind = tools::EditorDataWriter::Kind;
using L = std::vector<int>;
using zelmo::BattleMode;
using zelmo::DungeonManager;

// Starts a whole game process with a view, a scene and the UI for each test. A test then calls
// tables() to write its design data and load the manager, and battle() to choose the mode, before
// the first beginWave(). Wave banners arrive through the callback set in SetUp and collect in
// banners in the order they were shown.
class Modes : public ::testing::Test {
protected:
    void SetUp() override {
        zelmo::GameProcessSettings process;
        process.searchPaths = {MORDAVEL_DATA_DIR};
        zelmo::startGameProcess(process);
        eng::Director* director = eng::Director::getInstance();
        auto* view = eng::GLView::createWithRect("modes", eng::Rect(0, 0, 1080, 1920));
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::SHOW_ALL);
        eng::Scene* scene = eng::Scene::create();
        director->runWithScene(scene);
        UIManager* ui = SingletonT<UIManager>::getInstance();
        zelmo::FormRegistry::registerControlKinds(*ui);
        zelmo::FormRegistry::registerForms(*ui);
        ui->initUISystem(scene);
        ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
        ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
        data()->waveCallback = [this](int wave) { banners.push_back(wave); };
    }
    void TearDown() override { zelmo::shutDownGameProcess(); }

    // Story rows 0..n-1 (wave lists and percents alike), waves 0..9 with scene id = row, boss,
    // endless and challenge rows, then the manager loads.
    void tables(int storyRows, const std::string& normal, const std::string& hard, int percent = 100) {
        // Columns 5, 6 and 7 hold the wave lists of the three difficulties as text, and columns 8,
        // 9 and 10 their hit-point percents. The rows below fill the first 11 columns and give no
        // cells for the list columns from 11 on.
        std::vector<Kind> cols(19, Kind::Int);
        for (int c : {0, 1, 5, 6, 7}) cols[size_t(c)] = Kind::Text;
        for (int c : {11, 12, 13, 17, 18}) cols[size_t(c)] = Kind::IntList;
        auto& story = writer.addTable(0, cols);
        for (int r = 0; r < storyRows; ++r)
            story.addRow({std::string("s"), std::string("i"), 0, 0, 0, normal, hard, std::string("9/0"), percent,
                          percent * 2, percent * 3});
        auto& waves = writer.addTable(1, {Kind::Int, Kind::Int, Kind::Int});
        // Row r gets length 600 - r and percent 100 + 10r, so a test can tell from either value
        // which wave was picked: wave 3 has 597 and 130.
        for (int r = 0; r < 10; ++r) waves.addRow({r, 600 - r, 100 + r * 10});
        std::vector<Kind> bossCols(12, Kind::Int);
        for (int c : {4, 5, 6}) bossCols[size_t(c)] = Kind::Text;
        for (int c : {8, 9}) bossCols[size_t(c)] = Kind::IntList;
        auto& boss = writer.addTable(2, bossCols);
        // Each difficulty has a list of its own length, so a wrong choice can't pass unnoticed.
        // The two rows differ in their percent, 0 here and 250 in the next.
        boss.addRow({0, 0, 0, 0, std::string("1/0"), std::string("2/3/0"), std::string("4/5/6/0"), 0, L{}, L{}, 0, 0});
        boss.addRow({0, 0, 0, 0, std::string("1/0"), std::string("1/0"), std::string("1/0"), 0, L{}, L{}, 250, 0});
        auto& endless = writer.addTable(3, {Kind::Int, Kind::Text});
        // The first cell is the wave count at which the stage ends, the second the waves it picks
        // from. The last stage has a single wave, which forces a repeat.
        endless.addRow({2, std::string("1/2/3")});
        endless.addRow({60, std::string("4/5/6")});
        endless.addRow({100, std::string("7")});
        auto& duels = writer.addTable(34, {Kind::Text, Kind::Text});
        // Row 0 is the challenge list and row 1 the arena list. Their first waves, 5 and 7, tell
        // them apart.
        duels.addRow({std::string("c"), std::string("5/6/0")});
        duels.addRow({std::string("a"), std::string("7/8/9/0")});
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(writer.write(bytes, error)) << error;
        // The order matters: the written bytes become the design tables, the run data is built
        // next, and the manager loads last, from what is then in place.
        ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size()));
        ASSERT_TRUE(SingletonT<zelmo::RunDataManager>::getInstance()->initDatas());
        dm()->load();
    }
    static DungeonManager* dm() { return SingletonT<DungeonManager>::getInstance(); }
    static GameData* data() { return SingletonT<GameData>::getInstance(); }
    // Sets the mode and the story level only. The boss level index is a separate field, which the
    // boss tests set themselves.
    static void battle(BattleMode mode, int level = 1) {
        data()->battleMode = static_cast<int>(mode);
        dm()->normalLevelIndex = level;
    }

    tools::EditorDataWriter writer;
    std::vector<int> banners;
};

TEST_F(Modes, AStoryListOfSixShowsOneToFiveOfFiveAndNothingForTheClosingWave) {
    tables(2, "1/2/3/4/5/0", "1/0");
    battle(BattleMode::Normal);
    dm()->beginWave();
    // beginWave() starts the first of the six waves and five calls reach the last one; the two
    // calls left over must change neither the count nor the banners.
    for (int i = 0; i < 7; ++i) dm()->nextWave();  // past the end: nothing more happens
    EXPECT_EQ(banners, (L{1, 2, 3, 4, 5}));
    EXPECT_EQ(dm()->normalWaveCount, 6);
    EXPECT_EQ(dm()->curNormalLevel->sceneId, 0);
    // The closing wave is row 0 with length 600, and 600 x 32 - 19200 gives a start of 0.
    EXPECT_EQ(dm()->startY, 600 * 32 - 19200);
}

// The two lists begin with different waves, 1 and 3, so the scene id alone shows which was taken.
// Each type runs with all three difficulties, and the difficulty must make no difference.
TEST_F(Modes, LevelStartTypeAloneChoosesTheListOverEveryDifficulty) {
    tables(2, "1/2/0", "3/4/5/0");
    battle(BattleMode::Normal);
    for (int type : {0, 1})
        for (int difficulty : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << type << " " << difficulty);
            abManager::getInstance()->levelStartType = type;
            data()->levelDifficulty = difficulty;
            dm()->beginWave();
            EXPECT_EQ(dm()->curNormalLevel->chosenWaves, type ? (L{3, 4, 5, 0}) : (L{1, 2, 0}));
            EXPECT_EQ(dm()->curNormalLevel->sceneId, type ? 3 : 1);
        }
}

TEST_F(Modes, BloodFactors) {
    // 32 rows make index 31 valid. The base percent of 120 becomes 240 in the second difficulty's
    // column, which is the factor 2.4 below.
    tables(32, "1/2/3/4/0", "1/0", 120);
    battle(BattleMode::Normal, 31);
    data()->levelDifficulty = 1;
    dm()->beginWave();
    dm()->nextWave();
    dm()->nextWave();
    ASSERT_EQ(dm()->normalWaveCount, 3);
    // On the third wave level 31 takes a further 0.55, so 2.4 becomes 1.32. The product is formed
    // in double and then narrowed, as the expected value has to match in float.
    EXPECT_FLOAT_EQ(dm()->getEnemyBloodPer(), float(2.4f * 0.55));
    // Same difficulty and same wave count, but these levels get the plain 2.4, so the reduction
    // depends on the level too.
    for (int level : {30, 24}) {
        dm()->normalLevelIndex = level;
        EXPECT_FLOAT_EQ(dm()->getEnemyBloodPer(), 2.4f) << level;
    }
    // There are percents for difficulties 0 to 2 only; one outside gives a factor of 0.
    data()->levelDifficulty = 3;
    EXPECT_EQ(dm()->getEnemyBloodPer(), 0.f);

    data()->battleMode = int(BattleMode::Boss);
    dm()->bossLevelIndex = 0;
    EXPECT_EQ(dm()->getEnemyBloodPer(), 1.f);  // a percent of 0
    dm()->bossLevelIndex = 1;
    EXPECT_FLOAT_EQ(dm()->getEnemyBloodPer(), 2.5f);

    data()->battleMode = int(BattleMode::Endless);
    dm()->beginWave();
    EXPECT_FLOAT_EQ(dm()->getEnemyBloodPer(), float(dm()->curEndlessStage->hpPercent) / 100.f);
    // The first stage picks among waves 1, 2 and 3, whose percents are 110, 120 and 130, so the
    // lower bound holds whichever is picked.
    EXPECT_GE(dm()->curEndlessStage->hpPercent, 110);
    data()->battleMode = int(BattleMode::Challenge);
    EXPECT_EQ(dm()->getEnemyBloodPer(), 1.f);
}

TEST_F(Modes, EndlessNeverRepeatsItsLastPickCountsThePlaysAndMovesStageAtItsRange) {
    tables(1, "0", "0");
    battle(BattleMode::Endless);
    // The daily counter is compared with its value before the battle, so the check doesn't depend
    // on where it started.
    const int before = data()->getDailyNumManager(DailyTaskType::PlayEndless);
    dm()->beginWave();
    std::vector<int> scenes{dm()->curEndlessStage->sceneId};
    EXPECT_EQ(banners, L{1});
    dm()->nextWave();  // the second wave reaches the range of 2
    scenes.push_back(dm()->curEndlessStage->sceneId);
    EXPECT_EQ(dm()->endlessRound, 1);
    // Two waves have been played, so 58 more make 60, the range at which the second stage gives
    // way to the third.
    for (int i = 0; i < 58; ++i) {
        dm()->nextWave();
        scenes.push_back(dm()->curEndlessStage->sceneId);
    }
    EXPECT_EQ(dm()->endlessRound, 2);
    // Neighbouring picks must differ, also where one stage hands over to the next. The three waves
    // played after this are left out of the list, because a stage with one wave can only repeat.
    for (size_t i = 1; i < scenes.size(); ++i) EXPECT_NE(scenes[i], scenes[i - 1]) << i;
    for (int i = 0; i < 3; ++i) dm()->nextWave();
    EXPECT_EQ(dm()->curEndlessStage->sceneId, 7);  // the stage of one wave repeats it
    EXPECT_EQ(dm()->endlessWaveCount, 63);
    EXPECT_EQ(banners.back(), 63);
    // The wave started by beginWave() counts as a play as well: 1 + 1 + 58 + 3 = 63.
    EXPECT_EQ(data()->getDailyNumManager(DailyTaskType::PlayEndless), before + 63);
}

TEST_F(Modes, ChargeFlagsClearInStoryAndEndlessOnly) {
    tables(2, "1/2/0", "1/0");
    for (BattleMode mode : {BattleMode::Normal, BattleMode::Boss, BattleMode::Endless, BattleMode::Challenge,
                            BattleMode::Arena}) {
        SCOPED_TRACE(int(mode));
        battle(mode);
        // Set again for each mode, because a mode before it may have cleared the flag.
        data()->setChargeFlag(5);
        dm()->beginWave();
        EXPECT_EQ(data()->getChargeFlag(5), mode == BattleMode::Boss || mode == BattleMode::Challenge ||
                                                mode == BattleMode::Arena);
    }
}

TEST_F(Modes, BossDifficultyChoosesTheList) {
    tables(1, "0", "0");
    battle(BattleMode::Boss);
    dm()->bossLevelIndex = 0;
    // The closing 0 of each list is kept as an entry of the chosen waves.
    const L expected[] = {{1, 0}, {2, 3, 0}, {4, 5, 6, 0}};
    for (int difficulty : {0, 1, 2}) {
        data()->bossDifficulty = difficulty;
        dm()->beginWave();
        EXPECT_EQ(dm()->curBossLevel->chosenWaves, expected[difficulty]);
    }
    // Difficulty 2 ran last in the loop, so its list is the one that must remain.
    data()->bossDifficulty = 7;  // keeps the list
    dm()->beginWave();
    EXPECT_EQ(dm()->curBossLevel->chosenWaves, expected[2]);
    EXPECT_TRUE(banners.empty());  // boss battles show no banner
}

TEST_F(Modes, ArenaAndChallengePlayTheirOneListAndAnIndexOutsideSelectsNothing) {
    tables(2, "1/0", "1/0");
    battle(BattleMode::Arena);
    dm()->beginWave();
    EXPECT_EQ(dm()->curArenaLevel->sceneId, 7);
    EXPECT_EQ(banners, L{1});
    battle(BattleMode::Challenge);
    dm()->beginWave();
    EXPECT_EQ(dm()->curChallengeLevel->sceneId, 5);
    // Two story rows exist, so index 9 finds none: the level becomes null and the wave count 0,
    // with nothing left over from an earlier battle.
    battle(BattleMode::Normal, 9);
    dm()->beginWave();
    EXPECT_EQ(dm()->curNormalLevel, nullptr);
    EXPECT_EQ(dm()->normalWaveCount, 0);
    EXPECT_EQ(dm()->normalLevels.getNormalLevel(-1), nullptr);
    // Unlike the story lookup, which returns null outside its rows, the endless lookup falls back
    // to the last stage, so a long run always has one to play.
    EXPECT_EQ(dm()->endlessStages.getEndlessWave(99), &dm()->endlessStages.stages.back());
}

}  // namespace
