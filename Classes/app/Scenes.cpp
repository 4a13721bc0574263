/*
 * Builds the scenes behind the game states and tells the state manager how to create each one. A
 * scene's init runs the base class first, names the scene and usually opens a root form; the menu,
 * map and upgrade scenes add an effects layer and a back-key listener. The loading scene opens no
 * form but posts a clean-up that ends by asking for the game state. The creators must be installed
 * before the launch, which requests the preload state at once.
 */
#include "app/Scenes.h"

#include <new>

#include "battle/GameLayer.h"
#include "data/GameData.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/renderer/TextureCache.h"
#include "shell/NewGameStateManager.h"
#include "shell/PreloadScene.h"
#include "shell/TimeObject.h"
#include "shell/effectsLayer.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/SpritePoolManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// Children with a higher order are drawn later, so the effects lie over the scene's forms.
constexpr int kEffectsLayerZ = 100000;

// The scene's own form system with its root form, built now; the form manager serves it once
// the scene takes over (the end of a fade), so the scene still on screen keeps its forms.
void runRootForm(eng::Scene* scene, const char* form) {
    UIManager* ui = SingletonT<UIManager>::getInstance();
    ui->runWithFormByName(ui->createFormSystem(scene), form, 0);
}

void addEffectsLayer(eng::Scene* scene) {
    // If the layer cannot be made, the scene simply goes on without effects.
    if (effectsLayer* layer = effectsLayer::create()) scene->addChild(layer, kEffectsLayerZ);
}

// Only the release of the back key asks the platform side to quit.
void addBackKeyListener(eng::Scene* scene, bool logAfterQuit) {
    eng::EventListenerKeyboard* listener = eng::EventListenerKeyboard::create();
    // The flag is captured by value because the key is released long after this function has
    // returned.
    listener->onKeyReleased = [logAfterQuit](eng::EventKeyboard::KeyCode key, eng::Event*) {
        if (key != eng::EventKeyboard::KeyCode::KEY_BACK) return;
        bridge::onQuit();
        if (logAfterQuit) ENG_LOGI("ts+++++++++");
    };
    // Tied to the scene node, so the listener lives and ends with its scene.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
}

}  // namespace

bool LogoScene::init() {
    if (!BaseScene::init()) return false;
    setName("LogoScene");
    runRootForm(this, "logo");
    return true;
}

bool CoverScene::init() {
    if (!BaseScene::init()) return false;
    setName("CoverScene");
    runRootForm(this, "title");
    ENG_LOGI("coverScene------------");
    // The counter is added only while halfHourDot is unset. As a child of this scene it goes away
    // with it.
    if (!SingletonT<GameData>::getInstance()->halfHourDot) {
        if (TimeObject* counter = TimeObject::create()) addChild(counter);
    }
    return true;
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    setName("MainMenuScene");
    // A tutorial left running on another scene ends here. The step kinds registered by the
    // loader stay: forgetting them would leave every later tutorial without its steps.
    TeachManager::getInstance()->setTeachEnd();
    runRootForm(this, "Mainmenu");
    addEffectsLayer(this);
    addBackKeyListener(this, true);
    return true;
}

bool GameScene::init() {
    if (!BaseScene::init()) return false;
    setName("GameScene");
    UIManager* ui = SingletonT<UIManager>::getInstance();
    UIFormSystem* forms = ui->createFormSystem(this);
    ui->runWithFormByName(forms, "battle", 0);
    // Set before the layer is built, so that the layer's init can already ask for particle groups
    // by name.
    GameLayer::setParticleGroupFactory([](const std::string& name) -> eng::Node* {
        return SingletonT<ExtendParticleDataManager>::getInstance()->createParticleGroupByName(name);
    });
    // Made in the scene's own form system: the layer finds the display controls of "battle"
    // even while the scene fades in, before it is served.
    ui->buildInto(forms, [this] {
        // The nothrow form returns null when memory runs out, which the next line checks. After a
        // good init, autorelease gives up the creator's reference while addChild takes one for the
        // scene; after a failed init, release drops the only reference and the layer is destroyed.
        auto* layer = new (std::nothrow) GameLayer();
        if (!layer) return;
        if (layer->init()) {
            layer->autorelease();
            addChild(layer);
        } else {
            layer->release();
        }
    });
    return true;
}

bool LoadingScene::init() {
    if (!BaseScene::init()) return false;
    setName("LoadingScene");
    // Posted rather than called, because the clean-up requests the next state and this scene is
    // still being created by the current change.
    later([] { cleanUpAfterBattle(); });
    return true;
}

void LoadingScene::cleanUpAfterBattle() {
    SingletonT<AttackManager>::getInstance()->reset();
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    SingletonT<ParticlePoolManager>::getInstance()->clear();
    SingletonT<SpritePoolManager>::getInstance()->clear();
    // Bullets and missiles are taken back, not thrown away, so those made in advance at loading
    // serve the next battle too. The particle and sprite pools above are emptied instead.
    SingletonT<BulletPoolManager>::getInstance()->forceRecoverAllUsingObject();
    SingletonT<MissilePoolManager>::getInstance()->forceRecoverAllUsingObject();

    GameData* data = SingletonT<GameData>::getInstance();
    data->curTempScore = 0;
    data->killCount = 0;
    data->allKillCount = 0;
    data->bossKillCount = 0;
    data->freshStart = true;
    // The three fire-power props; a chosen bomb stays chosen.
    for (int prop = 0; prop < 3; ++prop) data->setPropType(prop, false);
    // The battle begins with the plane index held in keypalneIndex, whatever battlePlane was
    // before.
    data->battlePlane = data->keypalneIndex;

    NewGameStateManager* states = SingletonT<NewGameStateManager>::getInstance();
    // Must be set before runGameState, which is given no state of its own and goes to the
    // requested one.
    states->requestedState = NewGameStateManager::GameState::Game;
    states->runGameState(NewGameStateManager::TransSenceState::Fade, false, nullptr);
}

bool MapScene::init() {
    if (!BaseScene::init()) return false;
    setName("MapScene");
    runRootForm(this, "stage");
    addEffectsLayer(this);
    // The false only leaves out the log line after quitting; the key works the same as elsewhere.
    addBackKeyListener(this, false);
    return true;
}

bool UpgrateScene::init() {
    if (!BaseScene::init()) return false;
    setName("UpgrateScene");
    runRootForm(this, "upgrade");
    addEffectsLayer(this);
    addBackKeyListener(this, true);
    return true;
}

bool BossMapScene::init() {
    if (!BaseScene::init()) return false;
    setName("BossMapScene");
    runRootForm(this, "boss");
    addEffectsLayer(this);
    addBackKeyListener(this, false);
    return true;
}

void installSceneCreators() {
    using GS = NewGameStateManager::GameState;
    // Only creators are stored here; a scene is built when its state is run. The casts give all
    // the lambdas the return type eng::Scene*, although the classes differ, and a null from create
    // stays null. A new state needs an entry in this list to get its scene.
    NewGameStateManager::setSceneCreators({
        {GS::Preload, [] { return static_cast<eng::Scene*>(PreloadScene::create()); }},
        {GS::Logo, [] { return static_cast<eng::Scene*>(LogoScene::create()); }},
        {GS::Cover, [] { return static_cast<eng::Scene*>(CoverScene::create()); }},
        {GS::MainMenu, [] { return static_cast<eng::Scene*>(MainMenuScene::create()); }},
        {GS::Game, [] { return static_cast<eng::Scene*>(GameScene::create()); }},
        {GS::Loading, [] { return static_cast<eng::Scene*>(LoadingScene::create()); }},
        {GS::Map, [] { return static_cast<eng::Scene*>(MapScene::create()); }},
        {GS::Upgrate, [] { return static_cast<eng::Scene*>(UpgrateScene::create()); }},
        {GS::BossMap, [] { return static_cast<eng::Scene*>(BossMapScene::create()); }},
    });
}

}  // namespace zelmo
