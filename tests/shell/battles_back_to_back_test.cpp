// Two battles back to back on the sample content, through the loading scene as the end forms
// go: the first is left in the middle of its boss's slow-motion death, and nothing of it may
// reach the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "common/BattleTrace.h"
#include "data/GameData.h"
#include "engine/director/Scheduler.h"
#include "shell/NewGameStateManager.h"
#include "weapons/AttackManager.h"

namespace {

using States = zelmo::NewGameStateManager;

class BattlesBackToBack : public apptest::AppTest {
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

    // What a level panel sets before it starts boss level 1, then the loading scene.
    static void startBossLevel() {
        GameData* data = SingletonT<GameData>::getInstance();
        data->battleMode = 1;
        data->bossDifficulty = 0;
        data->battlePlane = data->keypalneIndex;
        SingletonT<zelmo::DungeonManager>::getInstance()->bossLevelIndex = 1;
        toLoadingScene();
    }
    // As a button does: the request runs inside a tick, from the post queue.
    static void toLoadingScene() {
        eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
            SingletonT<States>::getInstance()->setAndRunGameState(
                States::GameState::Loading, States::TransSenceState::None, false, nullptr);
        });
    }

    // Steps until a battle reports `line` (counted from `from`); false after `frames` frames.
    bool stepUntilReported(const std::string& line, size_t from, int frames) {
        for (int i = 0; i < frames; ++i) {
            for (size_t r = from; r < reports.size(); ++r)
                if (reports[r] == line) return true;
            step();
        }
        return false;
    }

    std::vector<std::string> reports;
};

TEST_F(BattlesBackToBack, NothingOfTheFirstBattleReachesTheSecond) {
    startBossLevel();
    ASSERT_TRUE(stepUntilReported("boss dies 3", 0, 4000));
    step(30);
    eng::Director* director = eng::Director::getInstance();
    ASSERT_GT(director->getAnimationInterval(), 1.f / 59.f);  // the boss's slow motion
    zelmo::GameLayer* first = zelmo::GameLayer::getCurrent();
    ASSERT_NE(first, nullptr);
    auto* attacks = SingletonT<zelmo::AttackManager>::getInstance();
    ASSERT_FALSE(attacks->isEmpty());

    // As an end form leaves: the battle torn down, then the loading scene.
    first->destoryGame();
    toLoadingScene();
    step();
    ASSERT_EQ(running()->getName(), "LoadingScene");
    EXPECT_EQ(zelmo::GameLayer::getCurrent(), nullptr);
    const GameData* data = SingletonT<GameData>::getInstance();
    EXPECT_FALSE(data->waveCallback);
    EXPECT_FALSE(data->powerCallback);
    EXPECT_FALSE(data->scoreCallback);
    EXPECT_FALSE(data->bombCallback);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60.f);

    // The clean-up tick also starts the second battle: only its new plane is registered.
    const size_t second = reports.size();
    step();
    zelmo::GameLayer* next = zelmo::GameLayer::getCurrent();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->getPlayer(), nullptr);
    EXPECT_EQ(attacks->getAttackerCount(zelmo::AttackSide::Player), 0u);
    EXPECT_EQ(attacks->getAttackerCount(zelmo::AttackSide::Enemy), 0u);
    EXPECT_EQ(attacks->getTargetCount(zelmo::AttackSide::Enemy), 0u);
    EXPECT_EQ(attacks->getTargetCount(zelmo::AttackSide::Player), 1u);
    EXPECT_TRUE(attacks->hasAttackable(next->getPlayer()));
    EXPECT_EQ(attacks->getBuffCount(), 0u);
    EXPECT_EQ(attacks->getSingleEmitterCount(), 0u);

    // And it plays to its own end: its opening is not taken for the closing of the battle left
    // unfinished, whose script variables live on.
    ASSERT_TRUE(stepUntilReported("wave 1 scene 37", second, 300));
    EXPECT_TRUE(stepUntilReported("end form victory", second, 4000));
}

}  // namespace
