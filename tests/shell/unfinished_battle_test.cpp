// A battle of the sample content left before its end (a loss, a quit) must not decide the next
// one: the level-script variables live from battle to battle, and the next battle's opening must
// still be an opening, not the closing of the battle left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "common/BattleTrace.h"
#include "data/GameData.h"
#include "engine/director/Scheduler.h"
#include "shell/NewGameStateManager.h"

namespace {

using States = zelmo::NewGameStateManager;

class UnfinishedBattle : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        zelmo::battle_trace::setSink([this](const std::string& line) { reports.push_back(line); });
        makeView(1080, 1920);
        launch();
        for (int i = 0; i < 600 && (!running() || running()->getName() != "CoverScene"); ++i) step();
        ASSERT_EQ(running()->getName(), "CoverScene");
    }
    void TearDown() override {
        zelmo::battle_trace::setSink(nullptr);
        AppTest::TearDown();
    }

    // As a level panel's button does (posted): story level 1, then the loading scene.
    static void startStoryLevelOne() {
        eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
            GameData* data = SingletonT<GameData>::getInstance();
            data->battleMode = 0;
            data->levelDifficulty = 0;
            data->battlePlane = data->keypalneIndex;
            SingletonT<zelmo::DungeonManager>::getInstance()->normalLevelIndex = 1;
            SingletonT<States>::getInstance()->setAndRunGameState(
                States::GameState::Loading, States::TransSenceState::None, false, nullptr);
        });
    }

    // Steps until a battle reports `line` at or after report `from`; its index, or -1 after
    // `frames` frames.
    int stepUntilReported(const std::string& line, size_t from, int frames) {
        for (int i = 0; i <= frames; ++i) {
            for (size_t r = from; r < reports.size(); ++r)
                if (reports[r] == line) return static_cast<int>(r);
            step();
        }
        return -1;
    }

    std::vector<std::string> reports;
};

TEST_F(UnfinishedBattle, TheNextBattlePlaysItsWavesToItsOwnEnd) {
    startStoryLevelOne();
    ASSERT_GE(stepUntilReported("wave 2 scene 2", 0, 2000), 0);
    // Left in its last wave, before the closing scene 0.
    zelmo::BattleSession::tearDown();
    const size_t next = reports.size();
    startStoryLevelOne();
    const int first = stepUntilReported("wave 1 scene 1", next, 400);
    ASSERT_GE(first, 0);
    const int second = stepUntilReported("wave 2 scene 2", next, 2000);
    EXPECT_GT(second, first);
    const int closing = stepUntilReported("wave 3 scene 0", next, 2000);
    EXPECT_GT(closing, second);
    const int end = stepUntilReported("end form victory", next, 600);
    EXPECT_GT(end, closing);
}

}  // namespace
