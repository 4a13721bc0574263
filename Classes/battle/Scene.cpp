/*
 * Scrolls a stage down the screen and brings its objects into play as they come into reach.
 * ScenesM::load has to fill the shared object table first, because init reads it to give each
 * camera lock, marker and enemy of the wave an activation key, the stage y at which it is due.
 * update lowers the stage and walks the sorted keys with activationIndex, spawning enemies into
 * the battle layer and stopping at locks. A lock with living linked enemies halts the scroll until
 * onEnemyDie has struck off the last one, which can start the next wave. Deaths are kept as flags
 * in the shared table, so they outlast the stage until resetActiveInfo clears them.
 */
#include "battle/Scene.h"

#include <algorithm>
#include <new>

#include "battle/BattleMode.h"
#include "battle/Boss.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "battle/ScriptRunner.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "data/ZelmoTools.h"
#include "engine/director/Director.h"
#include "weapons/BulletManager.h"
#include "weapons/ShapeManager.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

using namespace stage_object;

namespace {

constexpr int kEnemyZ = 3;

SceneDataManager* objects() { return SingletonT<SceneDataManager>::getInstance(); }
int property(int objectId, int n) { return objects()->getObjectBaseInfo(objectId, n); }
int aiOf(int objectId) { return objects()->getObjectClassAIID(property(objectId, kClass)); }

// The battle layer, when it has a plane that is not dashing: camera locks may set its speeds.
GameLayer* layerForSpeeds() {
    GameLayer* layer = GameLayer::getCurrent();
    // A dash sets its own map speed and restores it when it ends, so a lock reached meanwhile must
    // not overwrite it.
    if (!layer || !layer->getPlayer() || layer->getPlayer()->isDashing()) return nullptr;
    return layer;
}

}  // namespace

void ScenesM::load(int id) {
    sceneId = id;
    objects()->initWithSceneID(id);
}

Scene* Scene::create(ScenesM* scenes) {
    auto* stage = new (std::nothrow) Scene(scenes);
    if (stage && stage->init()) {
        stage->autorelease();
        return stage;
    }
    delete stage;
    return nullptr;
}

Scene::~Scene() {
    // Asks first, so that a stage destroyed late does not create the script runner anew just to be
    // forgotten by it.
    if (SingletonT<ScriptRunner>::hasInstance()) ScriptRunner::getInstance()->forgetScene(this);
}

bool Scene::init() {
    if (!eng::Node::init()) return false;
    screenSize = eng::Director::getInstance()->getWinSize();
    setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    // Centres the stage: the width beyond the screen is split evenly between the left and right
    // sides.
    setPositionX(-(kWidth - screenSize.width) / 2);
    const int count = objects()->getObjectCount();
    for (int i = 0; i < count; ++i) {
        if (!FlagEx::checkFlag(property(i, kFlags), kFlagInWave)) continue;
        // The stage y at which the object meets the top edge of the screen. On a screen 1136 high,
        // an object 2000 above the stage's bottom gets 1136 - 2000 = -864, so it is due after 864
        // of scrolling from y 0.
        const int key = static_cast<int>(screenSize.height - float(ScenesM::kStageHeight - property(i, kYFromTop)));
        switch (aiOf(i)) {
            case kAiCameraLock:
            case kAiMarker:
                enter(i, key);
                break;
            case kAiEnemy:
                // For an enemy this property is a distance: it puts the spawn off by that much
                // scrolling, and spawnEnemy places the enemy that far above the screen.
                enter(i, key - property(i, kLockScrollSpeed));
                // In an enemy this property holds the object id of the lock it is linked to, with
                // -1 for none; in a lock it says when the map speed applies.
                if (const int lock = property(i, kLockMapSpeedAtBegin); lock != -1) cameraGroups[lock].push_back(i);
                break;
            default:
                break;
        }
    }
    // Highest key first, because the stage's y falls as it scrolls and update stops at the first
    // key not yet reached.
    std::sort(activationKeys.begin(), activationKeys.end(), biggerThan);
    // Bound before its update is scheduled: a new scheduler drops what ran on the old one.
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
    scheduleUpdate();
    return true;
}

void Scene::enter(int objectId, int key) {
    std::vector<int>& list = activationMap[key];
    // A key is listed once however many objects share it; they are then reached together in table
    // order.
    if (list.empty()) activationKeys.push_back(key);
    list.push_back(objectId);
}

const std::vector<int>& Scene::getActivationObjects(int key) const {
    static const std::vector<int> none;
    auto it = activationMap.find(key);
    return it == activationMap.end() ? none : it->second;
}

void Scene::stopSpeed() {
    speedStopped_ = true;
    unscheduleUpdate();
}

void Scene::resumeSpeed() {
    speedStopped_ = false;
    scheduleUpdate();
}

void Scene::update(float) {
    // A lock that ends here starts the next wave, which removes this stage.
    retain();
    // Scrolling stops at a lock, and also once the stage's top edge has come down to the top of
    // the screen.
    if (!locked && getPositionY() + float(ScenesM::kStageHeight) >= screenSize.height)
        setPositionY(getPositionY() - scrollSpeed);
    bool goOn = true;
    for (size_t i = size_t(activationIndex); goOn && i < activationKeys.size(); ++i) {
        const int key = activationKeys[i];
        if (getPositionY() > float(key)) break;
        // Moved on before the objects are handled, so a key is not run twice even when a lock
        // breaks off the loop.
        activationIndex = static_cast<int>(i) + 1;
        const std::vector<int>& reached = activationMap[key];
        for (int objectId : reached)
            if (!(goOn = reach(objectId))) break;
    }
    release();
}

bool Scene::reach(int objectId) {
    switch (aiOf(objectId)) {
        case kAiCameraLock: return reachLock(objectId);
        case kAiEnemy: spawnEnemy(objectId); return true;
        default: return true;  // markers only add their key
    }
}

bool Scene::reachLock(int objectId) {
    lockObject = objectId;
    auto group = cameraGroups.find(objectId);
    // Works on a copy, so striking off the dead leaves the group itself whole.
    lockedEnemies = group == cameraGroups.end() ? std::vector<int>() : group->second;
    locked = !lockedEnemies.empty();
    const bool hadGroup = locked;
    std::erase_if(lockedEnemies, [](int e) { return FlagEx::checkFlag(property(e, kFlags), kFlagDead); });
    // If all linked enemies died before the lock was reached, it opens at once. False stops
    // update's loop, since the next wave may already have replaced this stage. A lock without a
    // group never halts the scroll and just sets speeds.
    if (hadGroup && lockedEnemies.empty()) {
        onLinkedEnemyAllDie();
        return false;
    }
    if (GameLayer* layer = layerForSpeeds()) {
        // In a lock, 1 applies the map speed on arrival and 0 applies it when the lock opens, in
        // onLinkedEnemyAllDie.
        if (property(objectId, kLockMapSpeedAtBegin) == 1) layer->setMapSpeed(property(objectId, kLockMapSpeed));
        // Stored in hundredths: 150 scrolls 1.5 per update, and -1 keeps the present speed.
        if (const int speed = property(objectId, kLockScrollSpeed); speed != -1) scrollSpeed = float(speed) * 0.01f;
    }
    return true;
}

void Scene::spawnEnemy(int objectId) {
    const BulletEmitterGroupM* definition =
        SingletonT<BulletManager>::getInstance()->getGroupM(property(objectId, kGroupDefinition));
    if (!definition) return;
    eng::Node* enemy = property(objectId, kMonster) != 0 ? static_cast<eng::Node*>(Monster::create(definition, objectId))
                                                          : static_cast<eng::Node*>(Boss::create(definition, objectId));
    GameLayer* layer = GameLayer::getCurrent();
    if (!enemy || !layer) return;
    enemy->setPosition(eng::Vec2(getPositionX() + float(property(objectId, kX)),
                                 screenSize.height + float(property(objectId, kLockScrollSpeed))));
    layer->addChild(enemy, kEnemyZ);
}

void Scene::setEnemyActiveBeginY(int y) {
    // Keys run downwards, so this finds the first one at or below y: with 500, 200 and -100, y 250
    // gives index 1. If y is below all keys, the index stays as it was.
    for (size_t i = 0; i < activationKeys.size(); ++i)
        if (y >= activationKeys[i]) {
            activationIndex = static_cast<int>(i);
            return;
        }
}

void Scene::resetActiveInfo() {
    const int count = objects()->getObjectCount();
    for (int i = 0; i < count; ++i) objects()->setObjectBaseInfo(i, kFlags, FlagEx::clearFlag(property(i, kFlags), kFlagDead));
}

void Scene::onEnemyDie(int objectId) {
    if (objectId < 0 || objectId >= objects()->getObjectCount()) return;
    objects()->setObjectBaseInfo(objectId, kFlags, property(objectId, kFlags) | kFlagDead);
    auto it = std::find(lockedEnemies.begin(), lockedEnemies.end(), objectId);
    // Enemies not linked to the current lock just get their dead flag, which a later lock checks
    // on arrival.
    if (it == lockedEnemies.end()) return;
    lockedEnemies.erase(it);
    if (lockedEnemies.empty()) onLinkedEnemyAllDie();
}

void Scene::onLinkedEnemyAllDie() {
    locked = false;
    if (property(lockObject, kLockMapSpeedAtBegin) == 0)
        if (GameLayer* layer = layerForSpeeds()) layer->setMapSpeed(property(lockObject, kLockMapSpeed));
    const int mode = SingletonT<GameData>::getInstance()->battleMode;
    // Relies on the order of the enum: modes outside Normal to Arena open the lock without
    // starting a wave.
    if (mode >= int(BattleMode::Normal) && mode <= int(BattleMode::Arena))
        SingletonT<DungeonManager>::getInstance()->nextWave();
}

bool Scene::isScriptObject(int objectId) const {
    return FlagEx::checkFlag(objects()->getObjectClassFlag(property(objectId, kClass)), kClassFlagScript);
}

bool Scene::isObjectDoLogic(int objectId) const {
    if (!isScriptObject(objectId)) return getChildByTag(objectId) != nullptr;
    const int flags = property(objectId, kFlags);
    if (FlagEx::checkFlag(flags, kFlagInWave | kFlagScriptAlways)) return true;
    if (!FlagEx::checkFlag(flags, kFlagInWave) || !FlagEx::checkFlag(flags, kFlagScriptOnScreen)) return false;
    // An object bound to the screen runs only while its point, moved along with the stage, lies
    // inside the screen.
    const eng::Vec2 point(getPositionX() + float(property(objectId, kX)),
                          getPositionY() + float(ScenesM::kStageHeight - property(objectId, kYFromTop)));
    return SingletonT<ShapeManager>::getInstance()->getScreenRect().containsPoint(point);
}

eng::Vec2 Scene::getObjectPosition(int objectId) const {
    // A live child answers with its present position; otherwise the table's starting place is
    // used, turned from counting down from the top to counting up from the bottom.
    if (const eng::Node* child = getChildByTag(objectId)) return child->getPosition();
    return eng::Vec2(float(property(objectId, kX)), float(ScenesM::kStageHeight - property(objectId, kYFromTop)));
}

eng::Rect Scene::getObjectActiveBox(int objectId) const {
    // The table's y grows downwards, so the box's bottom edge gives the origin, and a top of 100
    // with a bottom of 160 gives a height of 60.
    const eng::Vec2 origin = convertToWorldSpace(
        eng::Vec2(float(property(objectId, kBoxLeft)), float(ScenesM::kStageHeight - property(objectId, kBoxBottom))));
    return eng::Rect(origin, eng::Size(float(property(objectId, kBoxRight) - property(objectId, kBoxLeft)),
                                       float(property(objectId, kBoxBottom) - property(objectId, kBoxTop))));
}

}  // namespace zelmo
