// A story battle over the packaged data: script 0 opens the battle and begins the waves, the
// waves replace the stage and its script, and a list that replaces its own stage still ends;
// and the packaged stages' locked enemies end where their locks can end, on every screen shape.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/Monster.h"
#include "battle/Scene.h"
#include "battle/ScriptRunner.h"
#include "battle/support/LayerFixture.h"
#include "battle/support/ScreenShape.h"
#include "data/DataInputStreamEx.h"
#include "data/RunDataManager.h"
#include "data/tables/RDPlaneTables.h"
#include "shell/StartupConfig.h"
#include "tools/lib/LevelScriptWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/BulletManager.h"
#include "weapons/FrameBasedAction.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SceneDataManager.h"

namespace {

class BattleFlow : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin");
        SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
        SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config");
        SingletonT<zelmo::BulletManager>::getInstance()->initWithBin("Scene/bulletParticals.bin",
                                                                     "Scene/bulletGroups.bin");
        runner()->loadScriptConfig("Scene/questvar.bin");
        dungeon->load();
    }
    static zelmo::ScriptRunner* runner() { return SingletonT<zelmo::ScriptRunner>::getInstance(); }
    int sceneId() const { return layer->getScene() ? layer->getScene()->getScenesM()->sceneId : -1; }
};

TEST_F(BattleFlow, ScriptZeroShowsTheBannerWaitsReleasesThePlaneAndBeginsTheWaves) {
    data->levelDifficulty = 0;
    startBattle(0, 1);
    EXPECT_EQ(sceneId(), 0);
    step(2);
    EXPECT_EQ(runner()->getVariable(41), 1);
    EXPECT_EQ(sceneId(), 0);
    step(95);
    EXPECT_EQ(sceneId(), 1);
    EXPECT_EQ(runner()->getScriptIndex(), 1);
    EXPECT_EQ(runner()->getVariable(40), 1);  // kept: the closing run of scene 0 tells by it
    EXPECT_EQ(dungeon->normalWaveCount, 1);
    EXPECT_EQ(dungeon->startY, 560 * 32 - 19200);  // wave row 1 starts at row 560
    EXPECT_LE(layer->getScene()->getPositionY(), float(dungeon->startY));
    EXPECT_GT(layer->getScene()->getPositionY(), float(dungeon->startY) - 10.f);
    EXPECT_EQ(runner()->getScene(), layer->getScene());
    EXPECT_FALSE(layer->getPlayer()->isPausedFor(0));
}

TEST_F(BattleFlow, BeginWaveInsideAListRunsTheRestAndLeavesTheNewStagesStateIntact) {
    data->levelDifficulty = 0;
    startBattle(0, 1);
    tools::LevelScriptSource opener;
    opener.rows = {{{2, {}, {{16, 19, 1, 1}, {16, 50, 1, 7}, {26, 5}, {16, 51, 1, 9}, {16, 26, 1, 1}}}}};
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(tools::writeLevelScriptFile({opener}, bytes, error)) << error;
    zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    runner()->loadScript(in, 0, "opener");
    runner()->startLoopWithScene(layer->getScene());
    step(1);
    EXPECT_EQ(sceneId(), 1);
    EXPECT_EQ(runner()->getVariable(50), 7);
    EXPECT_EQ(runner()->getVariable(51), 9);  // the old list's wait left the new stage alone
    EXPECT_EQ(runner()->getScriptIndex(), 1);
    EXPECT_EQ(runner()->getScene(), layer->getScene());
    EXPECT_EQ(runner()->getWaitFrames(), 0);
    EXPECT_FALSE(runner()->isHalted());  // nor did its halt after the new stage began
    EXPECT_EQ(runner()->getScript().getRowCount(), 1);
    EXPECT_TRUE(runner()->isLoopRunning());
}

TEST_F(BattleFlow, OnATallScreenTheStageStartsLowerByTheExtraHeight) {
    view->setFrameSize(1080.f, 2340.f);
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::FIXED_WIDTH);
    ASSERT_EQ(eng::Director::getInstance()->getWinSize().height, 2340.f);
    SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Tall);
    startBattle(0, 1);
    step(97);
    ASSERT_EQ(sceneId(), 1);
    EXPECT_EQ(dungeon->startY, 2340 - 1920 + 560 * 32 - 19200);
    EXPECT_LE(layer->getScene()->getPositionY(), float(dungeon->startY));
    EXPECT_GT(layer->getScene()->getPositionY(), float(dungeon->startY) - 10.f);
    // The lock of wave 1 (y8 17000) was a key below the start: 2340 - 19200 + 17000 = 140.
    EXPECT_EQ(layer->getScene()->getActivationKeys().front(), 2340 - 19200 + 19000);
}

TEST_F(BattleFlow, ALockWithAnEmptyGroupStillSetsItsSpeeds) {
    startBattle(0, 1);
    std::vector<int> lock(31, 0);
    lock[1] = 3, lock[2] = 2, lock[5] = -1, lock[8] = 19000, lock[14] = 250, lock[15] = 300, lock[16] = 1;
    std::string json = "{\"objects\": [[";
    for (size_t i = 0; i < lock.size(); ++i) json += (i ? ", " : "") + std::to_string(lock[i]);
    json += "]]}";
    ASSERT_TRUE(SceneDataManager::getInstance()->loadFromText(json, "test"));
    zelmo::ScenesM scenes;
    zelmo::Scene* stage = zelmo::Scene::create(&scenes);
    layer->addChild(stage);
    step(1);
    EXPECT_FALSE(stage->isLocked());
    EXPECT_EQ(stage->getLockObject(), 0);
    EXPECT_FLOAT_EQ(stage->getScrollSpeed(), 3.f);
    stage->removeFromParent();
}

// Groups are reached by index, so the planes' and wingmen's groups and the enemies' share one
// numbering: every enemy of every packaged stage must fly an enemy group.
TEST_F(BattleFlow, EveryEnemyOfThePackagedStagesFliesAGroupThatNoPlaneOrWingmanUses) {
    using namespace zelmo::stage_object;
    auto* store = SingletonT<zelmo::RunDataManager>::getInstance();
    auto* planes = store->getTable<zelmo::RDAirIDData>();
    auto* wingmen = store->getTable<zelmo::RDWingmanIDData>();
    std::vector<bool> squadron(size_t(SingletonT<zelmo::BulletManager>::getInstance()->getGroupCount()),
                               false);
    const auto mark = [&](int group) {
        ASSERT_GE(group, 0);
        ASSERT_LT(size_t(group), squadron.size()) << "a table row points past the groups";
        squadron[size_t(group)] = true;
    };
    for (int plane = 0; plane < 14; ++plane)
        for (int level = 0; level < 20; ++level) mark(planes->getGroupID(plane) + level);
    for (int w = 0; w < 8; ++w) {
        mark(wingmen->getGroupID(w));
        mark(wingmen->getRightGroudID(w));
    }
    int enemies = 0;
    SceneDataManager* objects = SceneDataManager::getInstance();
    for (int id = 0; id < SceneCommonDataManager::getInstance()->getSceneCount(); ++id) {
        ASSERT_TRUE(objects->initWithSceneID(id)) << id;
        for (int o = 0; o < objects->getObjectCount(); ++o) {
            if (objects->getObjectClassAIID(objects->getObjectBaseInfo(o, kClass)) != kAiEnemy) continue;
            ++enemies;
            const int group = objects->getObjectBaseInfo(o, kGroupDefinition);
            EXPECT_NE(SingletonT<zelmo::BulletManager>::getInstance()->getGroupM(group), nullptr)
                << "scene " << id << " object " << o;
            if (group >= 0 && size_t(group) < squadron.size()) {
                EXPECT_FALSE(squadron[size_t(group)])
                    << "scene " << id << " object " << o << " group " << group;
            }
        }
    }
    EXPECT_GT(enemies, 0);
}

// A lock waits for every enemy of its group, and an enemy goes only when it is killed or flies
// out more than 256 points below the screen. Every locked enemy of the packaged stages must
// therefore leave, or stay on the screen above the line the plane flies in to, where the plane
// shoots it; a path that ends between the two holds its lock, and the battle, for ever. The
// paths are played on the standard screen and on the shortest and the tallest tall screen the
// game takes (1080x2160 and 1440x3200, 2160 and 2400 points high): an enemy's end moves steadily
// with the screen height, so one that stays on both tall screens or leaves on both does so on
// every tall screen between. Only the paths play: no shot, no contact, for 30 seconds.
TEST_F(BattleFlow, EveryLockedEnemyOfThePackagedStagesLeavesOrStaysWhereThePlaneShootsIt) {
    using namespace zelmo::stage_object;
    struct Screen {
        float width, height;
    };
    const Screen screens[] = {{1080.f, 1920.f}, {1080.f, 2160.f}, {1440.f, 3200.f}};
    screens::ScreenGuard guard(view);
    startBattle(0, 1);
    runner()->pauseLoop();
    dungeon->state.reset();  // no wave sequence: an ended lock changes no stage
    SceneCommonDataManager* list = SceneCommonDataManager::getInstance();
    SceneDataManager* objects = SceneDataManager::getInstance();
    std::map<std::pair<std::string, int>, std::vector<bool>> leaves;  // by stage and object, per screen
    for (const Screen& shape : screens) {
        screens::useScreen(view, shape.width, shape.height);
        const eng::Size screen = eng::Director::getInstance()->getWinSize();
        std::set<std::string> played;
        for (int id = 0; id < list->getSceneCount(); ++id) {
            const std::string name = list->getSceneName(id);
            if (!played.insert(name).second) continue;
            for (eng::Node* child :
                 std::vector<eng::Node*>(layer->getChildren().begin(), layer->getChildren().end()))
                if (dynamic_cast<zelmo::Enemy*>(child)) child->removeFromParent();
            layer->replaceScene(id);
            runner()->pauseLoop();
            SingletonT<zelmo::AttackManager>::getInstance()->pauseLoop();
            // Below every key: the first update brings in every object of the scene.
            layer->getScene()->setPositionY(-2.f * zelmo::ScenesM::kStageHeight);
            step();
            std::vector<std::pair<int, zelmo::Enemy*>> group;
            for (int o = 0; o < objects->getObjectCount(); ++o) {
                if (objects->getObjectClassAIID(objects->getObjectBaseInfo(o, kClass)) != kAiEnemy ||
                    (objects->getObjectBaseInfo(o, kFlags) & kFlagInWave) == 0 ||
                    objects->getObjectBaseInfo(o, kLockMapSpeedAtBegin) == -1)
                    continue;
                auto* enemy = dynamic_cast<zelmo::Enemy*>(layer->getChildByTag(o));
                if (!enemy) {
                    ADD_FAILURE() << "stage \"" << name << "\" (scene " << id << "): locked enemy " << o
                                  << " never comes in";
                    continue;
                }
                enemy->retain();
                group.emplace_back(o, enemy);
            }
            const auto anyLeft = [&] {
                for (const auto& [o, enemy] : group)
                    if (enemy->getParent()) return true;
                return false;
            };
            for (int frame = 0; frame < 30 * 60 && anyLeft(); ++frame) step();
            for (const auto& [o, enemy] : group) {
                const std::string what = "stage \"" + name + "\" (scene " + std::to_string(id) +
                                         "): locked enemy " + std::to_string(o) + " of group " +
                                         std::to_string(objects->getObjectBaseInfo(o, kGroupDefinition));
                leaves[{what, o}].push_back(enemy->getParent() == nullptr);
                if (enemy->getParent()) {
                    const eng::Vec2 at = enemy->getPosition();
                    const bool shot = at.x >= 0.f && at.x <= screen.width &&
                                      at.y > zelmo::GameLayer::kFlyInHeight && at.y <= screen.height;
                    const bool hittable = objects->getObjectBaseInfo(o, kEnemyKind) != -1;
                    EXPECT_TRUE(shot && hittable)
                        << what << " ends at (" << at.x << ", " << at.y << ") on a " << screen.width << "x"
                        << screen.height << " screen" << (hittable ? "" : " and cannot be hit")
                        << ": it neither leaves below the screen nor stays where the plane shoots it";
                }
                enemy->release();
            }
        }
    }
    ASSERT_FALSE(leaves.empty());
    for (const auto& [enemy, out] : leaves) {
        ASSERT_EQ(out.size(), std::size(screens)) << enemy.first;
        EXPECT_EQ(out[1], out[2]) << enemy.first
                                  << (out[1] ? " leaves the shortest tall screen only"
                                             : " leaves the tallest screen only")
                                  << ": on some tall screen between, it ends where it holds its lock";
    }
}

TEST_F(BattleFlow, KillingTheLockedMonstersMovesTheBattleToTheNextWave) {
    data->levelDifficulty = 0;
    startBattle(0, 1);
    step(97);
    ASSERT_EQ(sceneId(), 1);
    step(2);
    ASSERT_TRUE(layer->getScene()->isLocked());
    std::vector<zelmo::Enemy*> group;
    for (int id = 1; id <= 5; ++id)
        if (auto* enemy = dynamic_cast<zelmo::Enemy*>(layer->getChildByTag(id))) group.push_back(enemy);
    ASSERT_EQ(group.size(), 5u);
    EXPECT_NE(dynamic_cast<zelmo::Monster*>(group[0]), nullptr);
    // A killing hit on each main emitter.
    const auto kill = [](zelmo::Enemy* enemy) {
        enemy->getMainEmitter()->setHp(1);
        enemy->getMainEmitter()->attackBy(nullptr, true);
    };
    for (size_t i = 0; i + 1 < group.size(); ++i) kill(group[i]);
    EXPECT_EQ(sceneId(), 1);
    kill(group.back());
    EXPECT_EQ(sceneId(), 2);
    EXPECT_EQ(dungeon->normalWaveCount, 2);
}

TEST_F(BattleFlow, AShakePairShakesTheLayerFor80FramesAndTwoDurationsShakeNothing) {
    startBattle(0, 1);
    const auto run = [&](std::vector<std::vector<int>> conducts) {
        layer->stopActionByTag(zelmo::GameLayer::kShakeTag);
        tools::LevelScriptSource source;
        source.rows = {{{2, {}, std::move(conducts)}}};
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(tools::writeLevelScriptFile({source}, bytes, error)) << error;
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        runner()->loadScript(in, 0, "shake");
        runner()->startLoopWithScene(layer->getScene());
        step(1);
    };
    run({{22, 0, 5}, {22, 1, 20}, {26, 1000}});
    auto* shake = dynamic_cast<zelmo::FrameBasedAction*>(layer->getActionByTag(zelmo::GameLayer::kShakeTag));
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->getFrames(), 80);
    run({{22, 1, 20}, {22, 1, 20}, {26, 1000}});
    EXPECT_EQ(layer->getActionByTag(zelmo::GameLayer::kShakeTag), nullptr);
}

TEST_F(BattleFlow, TheEnemyTotalCountsEveryWaveButTheClosingOne) {
    data->levelDifficulty = 0;
    startBattle(0, 1);
    step(97);
    ASSERT_EQ(dungeon->curNormalLevel->chosenWaves, (std::vector<int>{1, 2, 0}));
    // Scenes 1 and 2 are both the common wave: seven enemies of kind 1 each.
    EXPECT_EQ(dungeon->getEnemyTotalCount(), 14);
    EXPECT_EQ(dungeon->enemyTotal, 14);
    data->battleMode = 2;
    EXPECT_EQ(dungeon->getEnemyTotalCount(), 0);
}

TEST_F(BattleFlow, TearingTheBattleDownMakesTheRunnerForgetItsStage) {
    startBattle(0, 1);
    ASSERT_NE(runner()->getScene(), nullptr);
    layer->destoryGame();
    EXPECT_EQ(runner()->getScene(), nullptr);
    EXPECT_FALSE(runner()->isLoopRunning());
}

}  // namespace
