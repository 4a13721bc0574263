// The loader's thirteen steps: what each fills, in the order the loader runs them. They name
// every subsystem, so they live with the composition root; the loader runs them one a frame.
#include "app/LoaderSteps.h"

#include <cstdlib>
#include <ctime>

#include "app/RuntimeConfigManager.h"
#include "battle/DungeonManager.h"
#include "battle/HeroParticles.h"
#include "battle/MapManager.h"
#include "battle/ParticleLinker.h"
#include "battle/ScriptRunner.h"
#include "common/GameManager.h"
#include "data/DailyTaskManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "data/ZelmoTools.h"
#include "effects/ActionCreater.h"
#include "effects/ExtendParticleDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "shell/NewGameStateManager.h"
#include "shell/PreloadScene.h"
#include "shell/ResourceManager.h"
#include "shell/abManager.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/ShapeManager.h"
#include "zelmoCore/AIDataManager.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/ParticleDataManager.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// Both pools are filled during loading, so that many bullets and missiles exist before the first
// battle.
constexpr int kBulletPoolSize = 300;
constexpr int kMissilePoolSize = 50;
constexpr const char* kServerVersion = "1.0";
constexpr int kServerLanguageId = 4;

// Shorthand for the shared instance of T, which is made on first use; a bare call therefore serves
// to construct it.
template <typename T>
T* the() {
    return SingletonT<T>::getInstance();
}

// Needs the texts from step 4 and the saved data from step 7. A stored tag is applied as it is.
// The value "unknown" means none has been chosen yet: the tag is then derived from the system and
// stored, so the next launch takes the first branch.
void stepLanguage() {
    GameData* data = the<GameData>();
    if (data->languageType != "unknown") {
        MultiLanguageManager::getInstance()->changeLanguageByTag(data->languageType);
        return;
    }
    const std::string tag = PreloadScene::languageTagForSystem();
    MultiLanguageManager::getInstance()->changeLanguageByTag(tag);
    data->setLanguageType(tag);
}

void stepPlayer() {
    GameData* data = the<GameData>();
    if (data->myName == GameData::kUnsetName) {
        data->setMyName(PreloadScene::makeGuestName());
        // A player named here counts as new, so the wingman hand-over below is skipped in this
        // run.
        data->setIsOldUser(false);
    }
    if (data->isOldUser && data->isOneChange) {
        // Once per player of an earlier version: the right wingmen take over the left ones'
        // level limits and unlocks.
        data->setIsOneChange(false);
        // The flag is cleared before the copying starts, so later launches do not overwrite the
        // right side again.
        WingmanManager* wingmen = the<WingmanManager>();
        for (int i = 0; i < WingmanManager::kWingmanCount; ++i)
            wingmen->setRightWingmanLevelLimit(i, wingmen->leftLevels[static_cast<size_t>(i)]);
        wingmen->setAllRightWingmnaUnluck(wingmen->leftUnlocked);
        // Step 7 loaded the wingmen before this change; loading again makes the manager take up
        // the new limits and unlocks.
        wingmen->load();
    }
    const std::string appId = bridge::getConfig(1);
    const std::string userId = bridge::getConfig(11);
    // The ids themselves stay out of the log.
    ENG_LOGI("====22======app id: %zu chars", appId.size());
    ENG_LOGI("====22======user id: %zu chars", userId.size());
    ServerFunction::initConfig(ServerFunction::settingGameNumber(), userId, data->myName, kServerVersion,
                               kServerLanguageId, ServerFunction::settingBaseAddress(), true);
}

void step1() {
    SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin");
    AIDataManager::getInstance()->initWithFile("AIData.bin");
    ParticleDataManager::getInstance()->initWithFile("Scene/flyer.bin");
    SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config");
    SoundPlayer::getInstance()->initWithFile("Scene/music.bin");
    the<ExtendParticleDataManager>()->initWithFile("ParticleEx/particle.bin");
}

void step2() {
    the<ScriptRunner>()->loadScriptConfig("Scene/questvar.bin");
    the<ParticleLinker>()->initWithFile("particles/links.plist");
    HeroParticles::initParticlesWithFile("particles/index.plist");
    the<ShapeManager>()->initWithFile("shapes.plist");
    the<ShapeManager>()->initBulletImageInfo();
    the<BulletManager>()->initWithBin("Scene/bulletParticals.bin", "Scene/bulletGroups.bin");
    the<MapManager>()->load("res/maps.bin");
}

void step3() {
    the<UIManager>()->initUIDataWithFile("UI/uiform.bin");
    the<UIManager>()->initUIControlDataWithFile("UI/uicontrol.bin");
}

// The texts must be in place before stepLanguage picks a language. The tutorial step kinds are
// registered once here and serve every later scene.
void step4() {
    MultiLanguageManager::getInstance()->initWithFile("i18n/i18n.bin");
    TeachDataManager::getInstance()->initWithFile("teachData.bin");
    the<RuntimeConfigManager>()->registerTeachType();
    PreloadScene::registerExpandTeach();
}

void step5() {
    the<RuntimeConfigManager>()->registerUI();
    the<RunDataManager>()->initDatas();
    // The result is dropped on purpose: the call is made so that the manager exists from here on.
    the<AttackManager>();
    the<GameManager>()->init();
}

void step6() {
    Tools::initRandomSeed();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullets.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("frags.plist");
    ResourceManager::getInstance()->loadResourceConfig("resourceConfig.json");
}

// Saved progress and settings come in here. Step 8 reads the volumes, stepLanguage the language,
// stepPlayer the name and step 11 the unclaimed goods, so all of those must run later than this
// one.
void step7() {
    ActionDataManager::getInstance()->initWithFile("gameaction.bin");
    the<ActionCreater>()->init();
    the<GameData>()->load();
    the<WingmanManager>()->load();
    abManager::getInstance()->load();
}

void step8() {
    const GameData* data = the<GameData>();
    SoundPlayer* sound = SoundPlayer::getInstance();
    // The saved volumes are percentages and the player takes fractions: 80 becomes 0.8. The float
    // divisor matters, as an integer division would turn everything below 100 into 0. Volumes are
    // set before playing is allowed, so nothing starts at another loudness.
    sound->setMusicVolume(static_cast<float>(data->musicswitchVolume) / 100.f);
    sound->setSoundVolume(static_cast<float>(data->soundswitchVolume) / 100.f);
    sound->setMusicCanPlay(true);
    sound->setSoundCanPlay(true);
}

void step11() {
    the<DailyTaskManager>()->initDailyTask();
    the<DailyTaskManager>()->initCurrentTaskTypeVec();
    // Goods of a box or a spin paid for in a run that ended before they were given.
    if (the<GameData>()->grantUnclaimedReward()) ENG_LOGI("goods paid for last run are granted");
    the<DungeonManager>()->load();
    // The factory must be set before preCreate, which needs it to make the objects; the same holds
    // for the missiles.
    the<BulletPoolManager>()->setFactory([] { return Bullet::create(); });
    the<BulletPoolManager>()->preCreate(kBulletPoolSize);
    the<MissilePoolManager>()->setFactory([] { return Missile::create(); });
    the<MissilePoolManager>()->preCreate(kMissilePoolSize);
}

void step13() {
    // Nothing is made in advance here, because particles are created by name when asked for. The
    // lambda names its return type so that a Particle* is handed out as the engine's base type.
    the<ParticlePoolManager>()->setFactory(
        [](const std::string& name) -> eng::ParticleSystem* { return Particle::create(name); });
    // Loading ends by leaving for the cover scene, whose root form "title" was registered in step
    // 5. This has to stay the last step, since that scene also reads the loaded player data.
    the<NewGameStateManager>()->setAndRunGameState(
        NewGameStateManager::GameState::Cover, NewGameStateManager::TransSenceState::None, false, nullptr);
}

}  // namespace

// The position in the list is the step number: stepLanguage sits at 10 and stepPlayer at 12. Slots
// 0 and 9 hold no function, but their nulls keep the later steps at their numbers. Moving a step
// means checking what it reads: 8 and 10 to 12 depend on the data loaded in 7.
void installLoaderSteps() {
    PreloadScene::setSteps({nullptr, step1, step2, step3, step4, step5, step6, step7, step8, nullptr,
                            stepLanguage, step11, stepPlayer, step13});
}

}  // namespace zelmo
