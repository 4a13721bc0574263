/*
 * Starts, leaves and cleans up after battles by writing to shared singletons; a BattleSession
 * object itself holds just the boss flag, the level and the difficulty. story() and boss() hand
 * out a start when mayStart() agrees, and its steps then change GameData and DungeonManager before
 * NewGameStateManager is asked for the battle scene. handOver() closes the gate that mayStart()
 * reads by remembering the director's scene take-over count. The static half needs no start:
 * leave() builds on tearDown(), and clearBetweenBattles() on release() and resetRunCounters().
 */
#include "battle/BattleSession.h"

#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "common/DcUtil.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "data/PropType.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/SpritePoolManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

constexpr int kFirstPassPlane = 3;
constexpr int kFireProps = 3;  // FireX3, FireX5, FireX10; the bomb is not chosen on a panel

// The director's scene take-over count at the last hand-over that requested a scene. Kept
// with the other singletons, so that it goes with them (and with the director) at shutdown.
struct HandOverGuard {
    // Empty means that no hand-over is outstanding; a stored value blocks new starts while the
    // director still reports the same count.
    std::optional<unsigned long long> at;
};

std::optional<unsigned long long>& handedOverAt() {
    return SingletonT<HandOverGuard>::getInstance()->at;
}

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}

unsigned long long takeOvers() {
    return eng::Director::getInstance()->getSceneTakeOvers();
}

}  // namespace

bool BattleSession::mayStart() {
    // This is a reference, so reset() clears the stored count itself. With 7 stored at the
    // hand-over, the answer is false while the director still reports 7; once it reports 8 the
    // value is dropped and starts are open again.
    std::optional<unsigned long long>& at = handedOverAt();
    if (at && *at == takeOvers()) return false;
    at.reset();
    return true;
}

std::optional<BattleSession> BattleSession::story(int level, int difficulty) {
    if (!mayStart()) {
        ENG_LOGI("battle start: story level %d is not started, a battle is being handed over", level);
        return std::nullopt;
    }
    // Getting a start changes no game data, so a caller can drop it without undoing anything.
    return BattleSession(false, level, difficulty);
}

std::optional<BattleSession> BattleSession::boss(int bossLevel) {
    if (!mayStart()) {
        ENG_LOGI("battle start: boss level %d is not started, a battle is being handed over", bossLevel);
        return std::nullopt;
    }
    // The difficulty 0 is only a filler here: report() returns before reading it for a boss, and
    // runReset() sets the boss difficulty itself.
    return BattleSession(true, bossLevel, 0);
}

void BattleSession::runReset() const {
    resetRunCounters();
    GameData* data = gameData();
    // The two death tables are indexed differently: boss level 3 clears bossLevelDeaths[3], story
    // level 3 clears normalLevelDeaths[2]. The bounds checks differ for the same reason. A level
    // outside its table is logged and the start goes on.
    if (boss_) {
        if (level_ >= 0 && level_ < static_cast<int>(data->bossLevelDeaths.size()))
            data->bossLevelDeaths[level_] = 0;
        else
            ENG_LOGW("battle start: boss level %d has no deaths entry", level_);
        SingletonT<DungeonManager>::getInstance()->normalLevelIndex = -1;
        data->bossDifficulty = 0;
    } else if (level_ >= 1 && level_ <= static_cast<int>(data->normalLevelDeaths.size())) {
        data->normalLevelDeaths[level_ - 1] = 0;
    } else {
        ENG_LOGW("battle start: story level %d has no deaths entry", level_);
    }
}

void BattleSession::trialPass() const {
    GameData* data = gameData();
    const int plane = data->battlePlane;
    if (plane == data->keypalneIndex) return;
    // Plane 3 gives pass 0 and plane 4 gives pass 1. A plane below 3 gives a negative number, so
    // the range check must come before planeshipcount is indexed.
    const int pass = plane - kFirstPassPlane;
    if (pass < 0 || pass >= GameData::kPassCount) {
        ENG_LOGW("battle start: plane %d has no one-run passes; none spent", plane);
        return;
    }
    if (data->planeshipcount[pass] < 1) {
        ENG_LOGW("battle start: no one-run pass of plane %d is left; none spent", plane);
        return;
    }
    data->addPlaneShipCount(pass, -1);
}

void BattleSession::props() const {
    GameData* data = gameData();
    for (int prop = 0; prop < kFireProps; ++prop) {
        if (!data->getPropType(prop)) continue;
        if (data->getPropCount(prop) < 1) {
            // A flag without stock would fly the prop for free and leave a negative stock.
            ENG_LOGW("battle start: prop %d is chosen but none is held; it is not used", prop);
            data->setPropType(prop, false);
            continue;
        }
        // The -1 is a change to the stock, not the new stock; the check above makes sure that at
        // least one is held.
        data->setPropCount(prop, -1);
    }
}

void BattleSession::report() const {
    if (boss_) return;
    const int id = DcUtil::levelId(level_, difficulty_);
    if (id < 0) {
        ENG_LOGW("battle start: difficulty %d has no level id; no start reported", difficulty_);
        return;
    }
    DcUtil::startLevel(id);
}

void BattleSession::handOver(const std::function<void()>& beforeRequest) const {
    gameData()->freshStart = true;
    if (beforeRequest) beforeRequest();
    NewGameStateManager* states = SingletonT<NewGameStateManager>::getInstance();
    states->requestedState = NewGameStateManager::GameState::Game;
    states->runGameState(NewGameStateManager::TransSenceState::Fade, false, nullptr);
    eng::Director* director = eng::Director::getInstance();
    // The guard is armed only if the request left a scene replacement pending. Without one, no
    // take-over would follow to change the count, and arming it would keep blocking later starts.
    if (director->isSceneReplacementPending()) handedOverAt() = director->getSceneTakeOvers();
}

// --- leave -----------------------------------------------------------------------------------

void BattleSession::tearDown() {
    if (GameLayer* battle = GameLayer::getCurrent()) battle->destoryGame();
}

void BattleSession::leave(NewGameStateManager::GameState next, Exit kind) {
    if (kind == Exit::Abandoned) {
        SingletonT<AttackManager>::getInstance()->reset();
        SingletonT<GameManager>::getInstance()->resumeAllGameAction();
    }
    tearDown();
    SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
        next, NewGameStateManager::TransSenceState::None, false, nullptr);
}

void BattleSession::leaveToLevelMap(BattleMode mode, int replayFlag) {
    // Both values are written before leave() requests the map, so they are in place when that
    // screen is built.
    SingletonT<DungeonManager>::getInstance()->replayFlag = replayFlag;
    gameData()->curTempScore = 0;
    leave(mode == BattleMode::Boss ? NewGameStateManager::GameState::BossMap
                                   : NewGameStateManager::GameState::Map,
          Exit::Over);
}

// --- release ---------------------------------------------------------------------------------

void BattleSession::release(bool dropUnusedTextures) {
    SingletonT<AttackManager>::getInstance()->reset();
    if (dropUnusedTextures) eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    SingletonT<ParticlePoolManager>::getInstance()->clear();
    SingletonT<SpritePoolManager>::getInstance()->clear();
    SingletonT<BulletPoolManager>::getInstance()->forceRecoverAllUsingObject();
    SingletonT<MissilePoolManager>::getInstance()->forceRecoverAllUsingObject();
}

void BattleSession::resetRunCounters() {
    GameData* data = gameData();
    data->curTempScore = 0;
    data->killCount = 0;
    data->allKillCount = 0;
    data->bossKillCount = 0;
}

void BattleSession::clearBetweenBattles() {
    release(true);
    resetRunCounters();
    GameData* data = gameData();
    data->freshStart = true;
    for (int prop = 0; prop < kFireProps; ++prop) data->setPropType(prop, false);
    // With the own plane chosen again, trialPass() returns at once in a following start, so a pass
    // is spent only if another plane is picked first.
    data->battlePlane = data->keypalneIndex;
}

}  // namespace zelmo
