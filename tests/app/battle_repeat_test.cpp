// Two battles back to back in one process, through the loading scene as the result forms go: a
// boss dying in slow motion in the first leaves nothing for the second: no battle layer, no
// display callbacks, no registrations and the normal frame interval.
#include <gtest/gtest.h>

#include "shell/app_fixture.h"
#include "battle/BattleMode.h"
#include "battle/Boss.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "data/GameData.h"
#include "engine/director/Scheduler.h"
#include "shell/NewGameStateManager.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletManager.h"
#include "zelmoCore/SceneDataManager.h"

namespace apptest {
namespace {

using GS = zelmo::NewGameStateManager::GameState;
using TS = zelmo::NewGameStateManager::TransSenceState;

class BattleRepeat : public AppTest {
protected:
    std::string sceneName() const { return running() ? running()->getName() : ""; }
    void stepUntil(const std::string& scene, int limit) {
        for (int i = 0; i < limit && sceneName() != scene; ++i) step();
        ASSERT_EQ(sceneName(), scene);
    }
    // What a level panel or a result form hands over, then the loading scene.
    static void startStory(int level) {
        GameData* data = SingletonT<GameData>::getInstance();
        data->battleMode = static_cast<int>(zelmo::BattleMode::Normal);
        data->chosenProps.fill(false);
        SingletonT<zelmo::DungeonManager>::getInstance()->normalLevelIndex = level;
        SingletonT<zelmo::NewGameStateManager>::getInstance()->setAndRunGameState(GS::Loading, TS::None,
                                                                                  false, nullptr);
    }
    // A boss of the first group definition dies and slows the game down.
    void killABoss(zelmo::GameLayer* layer) {
        const zelmo::BulletEmitterGroupM* group =
            SingletonT<zelmo::BulletManager>::getInstance()->getGroupM(0);
        ASSERT_NE(group, nullptr);
        zelmo::Boss* boss = zelmo::Boss::create(group, 0);
        ASSERT_NE(boss, nullptr);
        boss->setPosition(540.f, 1500.f);
        layer->addChild(boss, 3);
        step();
        ASSERT_NE(boss->getMainEmitter(), nullptr);
        boss->getMainEmitter()->setHp(1);
        boss->getMainEmitter()->attackBy(nullptr, true);
        step(30);
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getAnimationInterval(), 0.05f);
    }
    void toTheTitle() {
        makeView(1080.f, 1920.f);
        launch();
        stepUntil("CoverScene", 60);
        step(10);
    }
};

TEST_F(BattleRepeat, TheLoadingSceneBetweenTwoBattlesFindsNothingOfTheFirst) {
    toTheTitle();
    GameData* data = SingletonT<GameData>::getInstance();
    auto* attacks = SingletonT<zelmo::AttackManager>::getInstance();
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        // A form's button posts its work.
        eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([] { startStory(1); });
        step();
        ASSERT_EQ(sceneName(), "LoadingScene");
        EXPECT_EQ(zelmo::GameLayer::getCurrent(), nullptr);
        EXPECT_FALSE(data->waveCallback || data->powerCallback || data->scoreCallback || data->bombCallback);
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.f / 60.f);
        step();  // the clean-up, which makes the next battle
        zelmo::GameLayer* layer = zelmo::GameLayer::getCurrent();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(attacks->getTargetCount(zelmo::AttackSide::Enemy), 0u);
        EXPECT_EQ(attacks->getAttackerCount(zelmo::AttackSide::Enemy), 0u);
        EXPECT_EQ(attacks->getAttackerCount(zelmo::AttackSide::Player), 0u);
        EXPECT_EQ(attacks->getBuffCount(), 0u);
        EXPECT_EQ(attacks->getSingleEmitterCount(), 0u);
        EXPECT_TRUE(attacks->hasAttackable(layer->getPlayer())) << "only the new plane";
        EXPECT_TRUE(data->bombCallback) << "made with the layer";
        stepUntil("GameScene", 200);
        EXPECT_TRUE(data->bombCallback) << "after the fade";
        EXPECT_TRUE(data->scoreCallback) << "after the fade";
        step(120);
        killABoss(layer);
        layer->destoryGame();
    }
}

TEST_F(BattleRepeat, ABattleStartedFromABattleKeepsItsOwnDisplayCallbacks) {
    toTheTitle();
    startStory(1);
    stepUntil("GameScene", 200);
    zelmo::GameLayer* first = zelmo::GameLayer::getCurrent();
    step(60);
    killABoss(first);
    // Asked between frames (as the host does): the old battle goes only after the new one was made.
    startStory(1);
    step();  // the old battle scene fades into the new one
    stepUntil("GameScene", 200);
    ASSERT_NE(zelmo::GameLayer::getCurrent(), first);
    GameData* data = SingletonT<GameData>::getInstance();
    ASSERT_NE(zelmo::GameLayer::getCurrent(), nullptr);
    EXPECT_TRUE(data->scoreCallback && data->bombCallback && data->powerCallback);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.f / 60.f);
}

}  // namespace
}  // namespace apptest
