/*
 * Runs one battle on screen, from the first wave scene and the plane's fly-in to the win or loss.
 * init builds the stage, the display and the effect pools, and then gameBegin starts the map, the
 * level script, the attack loop and the plane. Later waves come in through replaceScene, and
 * gameEnd closes the battle or opens the revive form, from which reviveHero can take it up again.
 * Nodes registered with the battle clock freeze together, while the countdown and the bomb
 * cool-down stay off it and go on. Listeners and posted work that can outlast the layer hold weak
 * references or a life token.
 */
#include "battle/GameLayer.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "battle/BattleMode.h"
#include "battle/BattleSession.h"
#include "battle/Boss.h"
#include "battle/DungeonManager.h"
#include "battle/Enemy.h"
#include "battle/HeroParticles.h"
#include "battle/Map.h"
#include "battle/Player.h"
#include "battle/ScriptRunner.h"
#include "common/BattleTrace.h"
#include "common/DcUtil.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/ZelmoTools.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "shell/NewGameStateManager.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/FrameBasedAction.h"
#include "weapons/ParticlePoolManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/Spine.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// The layer built or initialised last. The destructor clears it only while it still points to the
// layer being destroyed.
GameLayer* instance = nullptr;

// Drawing order from back to front. Enemies' pick-ups and damage numbers use 6, between the plane
// and the particles.
constexpr int kMapZ = 0;
constexpr int kStageZ = 1;
constexpr int kPlaneZ = 5;
constexpr int kParticleZ = 7;
constexpr int kSpineZ = 10;
// Explosions of each kind built as the battle starts; more are built when deaths overlap.
constexpr int kExplosionsReady = 4;
// Shatter pieces in the air at once before more flights are made: a few deaths' worth.
constexpr int kDebrisReady = 64;
// Enemies' pick-ups of each kind built as the battle starts.
constexpr int kPickupsReady = 4;
constexpr float kFlyInSeconds = 1.5f;
constexpr int kVictoryFrames = 150;  // 2.5 s
// Kills are counted in windows of this length; a window needs at least kPraiseKills of them for a
// praise.
constexpr float kPraiseSeconds = 3.f;
constexpr int kPraiseKills = 14;
constexpr const char* kBattleForm = "battle";
constexpr const char* kBombImage = "img/bomb.png";
constexpr const char* kScriptFile = "Scene/script.bin";
// Named keys let each timer be stopped alone, without touching the layer's per-frame update.
constexpr const char* kCountdownKey = "GameLayer.updateTime";
constexpr const char* kChallengeCloseKey = "GameLayer.checkChallengeClosed";

GameData* data() {
    return SingletonT<GameData>::getInstance();
}
AttackManager* attacks() {
    return SingletonT<AttackManager>::getInstance();
}
ScriptRunner* runner() {
    return SingletonT<ScriptRunner>::getInstance();
}
GameManager* battleClock() {
    return SingletonT<GameManager>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
BattleMode mode() {
    return static_cast<BattleMode>(data()->battleMode);
}
eng::Size winSize() {
    return eng::Director::getInstance()->getWinSize();
}

// Null while the battle form is not up.
UICustomBase* battleForm() {
    return ui()->getFormByName<UICustomBase>(kBattleForm);
}

}  // namespace

GameLayer* GameLayer::getCurrent() {
    return instance;
}

// Gives null when the form is missing, the name is unknown or the control has another type, so
// callers test the result.
template <typename T>
T* GameLayer::findBattleControl(const std::string& name) const {
    UICustomBase* form = battleForm();
    return form ? dynamic_cast<T*>(form->findChildByName(kBattleForm, name)) : nullptr;
}

int GameLayer::killTotal() const {
    return data()->allKillCount + data()->bossKillCount;
}

// --- lifecycle -----------------------------------------------------------------------------------

GameLayer::GameLayer() {
    // init sets the instance and enters the battle again, so a layer counts as current as soon as
    // it is constructed.
    instance = this;
    enterBattle(this);
    activeTouchEvent();
    // Done before init schedules anything, because a node moved to another clock loses what it had
    // scheduled.
    battleClock()->registerNodeUseCustomSchedulerAndActionManager(this);
}

GameLayer::~GameLayer() {
    // Balances the retain in praise; a praise still on the form is then kept alive by the form
    // alone.
    for (Spine* good : praises_) good->release();
    if (pauseActionManager_) {
        // The scheduler's callback holds the bare manager pointer, so it has to be unscheduled
        // before the manager is released.
        if (eng::Director::hasInstance())
            eng::Director::getInstance()->getScheduler()->unscheduleUpdate(pauseActionManager_);
        pauseActionManager_->removeAllActions();
        pauseActionManager_->release();
    }
    // A frozen battle leaves the battle clock as the next battle needs it. At shutdown the
    // singletons may have gone before the scene; none is made again here.
    if (SingletonT<GameManager>::hasInstance() && battleClock()->areTargetsPaused())
        battleClock()->resumeTargets(pausedTargets_);
    if (touchListener_) {
        if (eng::Director::hasInstance())
            eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
    }
    // A battle made while this one was still up (asked for between frames) installed its own.
    if (SingletonT<GameData>::hasInstance() && (instance == this || instance == nullptr)) {
        GameData* d = data();
        d->waveCallback = nullptr;
        d->powerCallback = nullptr;
        d->scoreCallback = nullptr;
        d->bombCallback = nullptr;
    }
    if (instance == this) instance = nullptr;
    leaveBattle(this);
    if (eng::Director::hasInstance()) eng::Director::getInstance()->setAnimationInterval(1.f / 60.f);
}

bool GameLayer::init() {
    if (!eng::NodeGrid::init()) return false;
    instance = this;
    enterBattle(this);
    // An endless run belongs to no story level.
    if (mode() == BattleMode::Endless) SingletonT<DungeonManager>::getInstance()->normalLevelIndex = -1;
    // Taken after the endless reset above. gameEnd uses this copy, so a later change of the chosen
    // level does not affect how this battle's loss is handled.
    keptLevelIndex_ = SingletonT<DungeonManager>::getInstance()->normalLevelIndex;
    scheduleUpdate();
    scenesM_.load(0);
    scene_ = Scene::create(&scenesM_);
    if (scene_) {
        addChild(scene_, kStageZ);
        // The stage waits until gameBegin has loaded the script and placed the plane.
        scene_->pause();
    }
    initUIinfo();
    useProp();
    // The pools are filled before gameBegin starts the script, so the first deaths find their
    // effects ready.
    Enemy::prepareExplosions(effects_, kExplosionsReady);
    Enemy::prepareDebris(kDebrisReady);
    Enemy::preparePickups(pickups_, kPickupsReady);
    gameBegin();
    data()->bombCallback = [this] { useProp(); };
    if (mode() == BattleMode::Challenge) {
        // A challenge run starts its score afresh.
        data()->challengeHurt = 0;
        // Looks once a second whether the time is up and no boss is left that would close the run.
        schedule([this](float) { checkChallengeClosed(); }, 1.f, kChallengeCloseKey);
    }
    ENG_LOGI("GameLayer: battle layer ready");
    return true;
}

void GameLayer::gameBegin() {
    // Picks one of four maps, numbered 1 to 4.
    map_ = Map::create(std::rand() % 4 + 1);
    if (map_) {
        map_->setPosition(0.f, 0.f);
        map_->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        addChild(map_, kMapZ);
    }
    initGlobelData();
    initHero();
    resume();
    if (scene_) scene_->resume();
}

void GameLayer::initGlobelData() {
    // Wave scene 0 comes first: the script is loaded before its loop starts on the stage made in
    // init.
    runner()->loadScript(kScriptFile, 0);
    runner()->startLoopWithScene(scene_);
    attacks()->startLoop();
    attacks()->reset();
}

void GameLayer::placePlayer(Player* player, float y) {
    player_ = player;
    // Registered before the plane is added, so that what it schedules as it enters goes on the
    // battle clock.
    battleClock()->registerNodeUseCustomSchedulerAndActionManager(player_);
    player_->setScale(1.f);
    player_->setPosition(winSize().width / 2.f, y);
    addChild(player_, kPlaneZ);
}

// When no plane can be made, player_ stays null and the battle goes on without one; the methods
// here that use the plane test for that.
void GameLayer::initHero() {
    planeId_ = data()->battlePlane;
    Player* player = Player::create(planeId_, false, 0, true, false);
    if (!player) return;
    placePlayer(player, 0.f);
    const eng::Vec2 end(winSize().width / 2.f, kFlyInHeight);
    SelfWatcher::Weak alive = watcher_.watch();
    // The plane rises from the bottom edge to kFlyInHeight in 1.5 seconds. The step that runs on
    // arrival gives the button its touch back, if the layer still lives.
    player_->runAction(eng::Sequence::create(
        eng::MoveTo::create(kFlyInSeconds, end), eng::CallFuncN::create([this, alive](eng::Node* plane) {
            plane->setPosition(plane->getPosition() + eng::Vec2(0.f, 0.1f));
            if (SelfWatcher::isAlive(alive)) setBattleUITouchEnble(true);
        }),
        nullptr));
    // Turned off after the action is started: the arrival step runs in a later frame, so it has
    // the last word.
    setBattleUITouchEnble(false);
}

// --- per frame -----------------------------------------------------------------------------------

void GameLayer::update(float dt) {
    UIBase* button = bombButton_.get();
    if (button && player_ && !player_->hasDie()) {
        // The bomb button turns see-through, at 80 of 255, while the plane is over it. The
        // rectangle is the one useProp measured last.
        const int opacity = bombButtonRect_.containsPoint(player_->getPosition()) ? 80 : 255;
        if (button->getOpacity() != opacity) button->setOpacity(static_cast<uint8_t>(opacity));
    }
    praiseClock_ += dt;
    // A window closes after three seconds, or at once when praiseNow is set.
    if (praiseClock_ < kPraiseSeconds && !praiseNow) return;
    const int total = killTotal();
    // With a baseline of 40, a total of 54 earns a praise and 53 does not. Boss battles give none.
    if (mode() != BattleMode::Boss && total - praiseBaseline_ >= kPraiseKills) praise();
    // The baseline moves on even without a praise, so kills of one window do not count in the
    // next.
    praiseBaseline_ = total;
    praiseClock_ = 0.f;
    praiseNow = false;
}

void GameLayer::praise() {
    static const std::string kSounds[] = {"sounds/cool.mp3", "sounds/excellent.mp3", "sounds/perfect.mp3",
                                          "sounds/wonderful.mp3"};
    static const std::string kAnimations[] = {"2", "3", "4", "5"};
    UIBase* holder = findBattleControl<UIBase>("or5");
    if (!holder) return;
    // A praise that has played out waits, off the screen, for the next one.
    Spine* good = nullptr;
    for (Spine* kept : praises_) {
        // A praise with a parent is still playing. Overlapping praises therefore make new ones,
        // and the list grows to the highest number shown at once.
        if (kept->getParent()) continue;
        good = kept;
        break;
    }
    if (!good) {
        good = Spine::create("good");
        if (!good) return;
        good->retain();
        praises_.push_back(good);
        // The form may outlive the layer, and with it the praise on the screen.
        good->setCompleteListener([alive = watcher_.watch(), good](int, const std::string&) {
            // The removal is posted because the listener runs inside the animation's own step. The
            // token matters because the destructor releases the praise.
            later(alive, [good] { good->removeFromParent(); });
        });
    }
    const int r = std::rand();
    // One draw picks both animation and sound so that they belong together: 6 gives index 2,
    // animation "4" with "sounds/perfect.mp3".
    good->setAnimation(0, kAnimations[r % 4], false);
    holder->addChild(good);
    SoundPlayer::getInstance()->playSound(kSounds[r % 4]);
}

// --- touch ---------------------------------------------------------------------------------------

void GameLayer::activeTouchEvent() {
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    // Kept by the layer, because gameEnd or the destructor removes and releases the listener
    // later.
    touchListener_->retain();
    touchListener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                               this);
}

// Returns true in all cases, so the moves and the end of the touch reach the layer even when no
// flight starts. With TouchCoincide set, the plane flies to the touched point.
bool GameLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!data()->TouchCoincide) return true;
    const eng::Vec2 location = touch->getLocation();
    if (location == lastTouch_) return true;
    lastTouch_ = location;
    if (!player_) return true;
    const double distance = player_->getPosition().distance(location);
    if (distance == 0.0) return true;
    // The speed is 400 points in 0.2 seconds at 60 frames a second: 1000 points take 30 frames.
    // Very short ways, such as 10 points, would round to 0 and are raised to 1.
    const int frames = std::max(1, static_cast<int>(distance * 0.2 / 400.0 * 60.0));
    // The flight ends 80 points above the finger, while the frame count is measured to the finger
    // itself.
    eng::Action* move = DynamicMoveTo::create(frames, eng::Vec2(location.x, location.y + 80.f));
    move->setTag(kTouchMoveTag);
    // An unfinished flight is stopped first; otherwise two moves would pull at the plane together.
    player_->stopActionByTag(kTouchMoveTag);
    player_->runAction(move);
    return true;
}

void GameLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    // The plane gets the finger's shift and not its position, so a drag can start anywhere on the
    // screen.
    if (player_) player_->onMouseDraged(touch->getLocation() - touch->getPreviousLocation());
}

void GameLayer::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!player_) return;
    player_->stopActionByTag(kTouchMoveTag);
    player_->onMouseDragEnded();
}

void GameLayer::setBattleUITouchEnble(bool on) {
    if (auto* button = findBattleControl<UIButton>("bt1")) button->setEnableUserTouch(on);
}

// --- waves, end, revive --------------------------------------------------------------------------

void GameLayer::replaceScene(int sceneId) {
    // The script stops before its stage is taken away, and starts again below on the new stage.
    runner()->pauseLoop();
    if (scene_) scene_->removeFromParent();
    // The old stage was made from this same record, so it is removed before the record is loaded
    // anew.
    scenesM_.load(sceneId);
    scene_ = Scene::create(&scenesM_);
    if (scene_) addChild(scene_, kStageZ);
    runner()->loadScript(kScriptFile, sceneId);
    runner()->startLoopWithScene(scene_);
    attacks()->pauseLoop();
    attacks()->startLoop();
    // Outside endless mode a return to scene 0 means that the waves are over: enemy bullets go,
    // and the victory follows after 150 frames.
    if (sceneId == 0 && mode() != BattleMode::Endless) {
        attacks()->clearEnemyBullets(false);
        afterFrames(this, kVictoryFrames, [this] { showVictory(); });
    }
}

void GameLayer::gameEnd(bool win) {
    // A loss waits on the revive form; a refused revive in a challenge then closes the run as won.
    if (ended_ && !(win && lost_)) {
        eng::logf(eng::LogLevel::Warn, "GameLayer: the battle has ended already; gameEnd(%s) ignored",
                  win ? "true" : "false");
        return;
    }
    ended_ = true;
    lost_ = !win;
    const int battleMode = data()->battleMode;
    if (scene_) scene_->stopSpeed();
    attacks()->pauseLoop();
    if (battleMode < 0 || battleMode > 4) {
        eng::logf(eng::LogLevel::Error,
                  "GameLayer: battle mode %d is none of 0 to 4; the battle end shows nothing", battleMode);
        return;
    }
    const auto m = static_cast<BattleMode>(battleMode);
    if (win) {
        setBattleUITouchEnble(false);
        // A won battle needs no more praise, touch or time checks. A lost one keeps them, since it
        // may be revived.
        unscheduleUpdate();
        if (touchListener_) {
            eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
            touchListener_->release();
            // Cleared so that the destructor does not remove and release the listener a second
            // time.
            touchListener_ = nullptr;
        }
        unschedule(kChallengeCloseKey);
        if (m == BattleMode::Challenge) {
            // Tells the shared upload form that this is the challenge's result; it has to be set
            // before the form opens.
            data()->uploadIsArena = 0;
            openEndForm("upload");
        } else if (player_) {
            player_->showEdEffect();
        }
        return;
    }
    // A loss in level 0 leaves the battle at once, with no revive form and no death counted.
    if (keptLevelIndex_ == 0) {
        BattleSession::leave(NewGameStateManager::GameState::Loading, BattleSession::Exit::Over);
        return;
    }
    GameData* d = data();
    // Raises one death counter. An index outside the list is logged and counts nothing, so the
    // revive form still opens.
    const auto countIn = [](auto& counters, int index, const char* what) {
        if (index >= 0 && index < static_cast<int>(counters.size()))
            ++counters[static_cast<size_t>(index)];
        else
            eng::logf(eng::LogLevel::Error, "GameLayer: no death counter for %s %d", what, index);
    };
    switch (m) {
        case BattleMode::Normal:
            // Level 0 has left above, so counters start at level 1: level 1 uses entry 0, level 5
            // entry 4.
            countIn(d->normalLevelDeaths, keptLevelIndex_ - 1, "story level");
            break;
        case BattleMode::Boss:
            countIn(d->bossLevelDeaths, SingletonT<DungeonManager>::getInstance()->bossLevelIndex,
                    "boss level");
            break;
        case BattleMode::Endless:
            ++d->endlessDeathCount;
            break;
        case BattleMode::Challenge:
        case BattleMode::Arena:
            ++d->competitiveDeathCount;
            break;
    }
    openEndForm("revive");
}

void GameLayer::openEndForm(const char* form) {
    std::string line = std::string("end form ") + form;
    // The upload form serves both competitive modes: the variant tells which result it sends.
    if (line == "end form upload") line += " variant " + std::to_string(data()->uploadIsArena);
    battle_trace::line(line);
    ui()->popUpFormByName(form, false);
}

// Ends a challenge whose time has run out. A lost run waiting on the revive form is closed as
// well, which gameEnd allows as a change from loss to win.
void GameLayer::checkChallengeClosed() {
    if (!timeUp || (ended_ && !lost_)) return;
    for (eng::Node* child : getChildren())
        if (const auto* boss = dynamic_cast<const Boss*>(child); boss && boss->closesChallenge()) return;
    unschedule(kChallengeCloseKey);
    ENG_LOGI("GameLayer: the challenge is over with no boss to close it; the run ends as won");
    data()->challengeRunOver = false;
    gameEnd(true);
}

void GameLayer::reviveHero(int planeId, int fireLevel) {
    data()->setAccUsePower10Count();
    // Kills made before the revival must not earn a praise after it.
    praiseBaseline_ = killTotal();
    praiseClock_ = 0.f;
    scheduleUpdate();
    runner()->resumeLoop();
    // Both flags are cleared so that gameEnd accepts the next result of the revived battle.
    ended_ = false;
    lost_ = false;
    // The new plane is made while the old one still exists, since it takes over the old one's
    // script pause before that one is removed.
    Player* player = Player::create(planeId, false, fireLevel, true, false);
    if (player_) {
        // A level script's pause outlives the death.
        if (player) player->takeOverScriptPause(*player_);
        player_->removeFromParent();
        player_ = nullptr;
    }
    if (!player) return;
    // The revived plane appears at the height where the fly-in ends and does not fly in again.
    placePlayer(player, kFlyInHeight);
    player_->showNewRestoreEffect();
}

// Stops the per-frame work and starts a fresh praise window; reviveHero schedules the update
// again.
void GameLayer::stopUpdate() {
    unscheduleUpdate();
    praiseBaseline_ = killTotal();
    praiseClock_ = 0.f;
}

void GameLayer::destoryGame() {
    // The stage and the plane are children of the layer and not owned through these pointers, so
    // they are cleared before the loops are stopped.
    scene_ = nullptr;
    player_ = nullptr;
    batchNodes_.clear();
    firePips_.clear();
    attacks()->pauseLoop();
    runner()->pauseLoop();
    runner()->forgetScene(nullptr);
}

// --- freezing --------------------------------------------------------------------------------------

void GameLayer::onPausePopUpClose() {
    auto formTouch = [](bool on) {
        if (UICustomBase* form = battleForm()) form->setTouchEnable(on);
    };
    // The form takes no touch until the countdown has ended, or is given it back at once when
    // there is no countdown.
    formTouch(false);
    Spine* countdown = Spine::create("321");
    if (!countdown) {
        // Without the countdown the battle must not stay frozen.
        formTouch(true);
        battleClock()->resumeAllGameAction();
        return;
    }
    countdown->setAnimation(0, "animation", false);
    countdown->setPosition(winSize().width / 2.f, winSize().height / 2.f);
    // Not registered with the battle clock, so it plays while the battle is still frozen.
    addChild(countdown, kSpineZ);
    countdown->setCompleteListener([countdown, formTouch](int, const std::string&) {
        formTouch(true);
        // Held until the posted removal, because the listener runs inside the countdown's own
        // step.
        countdown->retain();
        removeLater(countdown);
        // A trip to the background during the countdown opened "pause" again: the battle stays
        // frozen behind it until that one is resumed.
        if (!ui()->isPopUpFormExit("pause")) battleClock()->resumeAllGameAction();
    });
}

void GameLayer::pauseAllActions() {
    // Kept so that the destructor can resume these targets if the battle is left while frozen.
    pausedTargets_ = battleClock()->pauseAllTargets();
    // The extra action manager is made at the first freeze and serves later ones too.
    if (pauseActionManager_) return;
    pauseActionManager_ = eng::ActionManager::create();
    pauseActionManager_->retain();
    eng::ActionManager* actions = pauseActionManager_;
    // Driven by the Director's own scheduler, which the battle clock's pause does not stop. The
    // callback captures the manager and not the layer.
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(
        actions, eng::Scheduler::PRIORITY_SYSTEM + 1, false, [actions](float dt) { actions->update(dt); });
}

void GameLayer::runActionWhenPaused(eng::Action* action, eng::Node* node) {
    if (!node || !action) return;
    // The manager has to be swapped before the action starts. The node keeps it afterwards; before
    // the first freeze the node's own manager is used.
    if (pauseActionManager_) node->setActionManager(pauseActionManager_);
    node->runAction(action);
}

void GameLayer::setMapSpeed(int hundredths) {
    // The speed comes in hundredths: 250 sets 2.5.
    if (map_) map_->setSpeed(static_cast<float>(hundredths) / 100.f);
}

// --- challenge countdown ----------------------------------------------------------------------------

void GameLayer::startUpdateTime() {
    countdownSeconds_ = 0;
    // A start counts from zero, while resumeUpdateTime alone goes on from the seconds already
    // counted.
    resumeUpdateTime();
}

void GameLayer::resumeUpdateTime() {
    schedule([this](float dt) { updateTime(dt); }, 1.f, kCountdownKey);
}

void GameLayer::stopUpdateTime() {
    unschedule(kCountdownKey);
}

void GameLayer::updateTime(float) {
    // The form already shows the full time, so the first tick shows one second less. With a limit
    // of 60, the first tick would give 59 and the sixtieth 0.
    const int remaining = kChallengeSeconds - 1 - countdownSeconds_;
    ++countdownSeconds_;
    auto* label = dynamic_cast<UILabelBase*>(timeLabel_.get());
    if (!label) return;
    label->setString(Tools::toTime(remaining));
    if (remaining > 0 || mode() != BattleMode::Challenge) return;
    unschedule(kCountdownKey);
    attacks()->pauseLoop();
    if (player_) player_->pause(0);
    // Does not end the run itself: checkChallengeClosed sees the flag at its next check and waits
    // for a closing boss.
    timeUp = true;
}

// --- display ----------------------------------------------------------------------------------------

void GameLayer::initUIinfo() {
    GameData* d = data();
    if (auto* score = findBattleControl<UILabelBase>("tb2")) {
        score->setString(0);
        // The callback holds a weak reference, so a score that arrives after the form has closed
        // is dropped.
        d->scoreCallback = [ref = score->getWeakRef()](int total) {
            if (auto* label = dynamic_cast<UILabelBase*>(ref.get())) label->setString(total);
        };
    }
    const BattleMode m = mode();
    if (m == BattleMode::Challenge) {
        auto* best = findBattleControl<UILabelBase>("tb6");
        auto* score = findBattleControl<UILabelBase>("tb2");
        if (best && score) {
            best->setVisible(false);
            score->setVisible(false);
        }
    }
    if (auto* panel = findBattleControl<UIFlowLayoutPanel>("or2")) {
        const int cap = d->planelevellimit;
        // One pip for each fire level up to the plane's limit. They are kept as weak references
        // because the form owns them.
        for (int i = 0; i < cap; ++i) {
            auto* pip = ui()->createUIControlByName<UIAniBox>(kBattleForm, "bt2", true);
            if (!pip) break;
            panel->pushBack(pip);
            firePips_.push_back(pip->getWeakRef());
        }
        showFireLimit(0, cap);
        // The limit is read again at each call, so a changed limit takes effect at once.
        d->powerCallback = [this](int level) { showFireLimit(level, data()->planelevellimit); };
    }
    auto* time = findBattleControl<UILabelBase>("tb4");
    timeLabel_ = time ? time->getWeakRef() : UIWeakRef();
    if (time && m == BattleMode::Challenge) {
        time->setVisible(true);
        time->setString(Tools::toTime(kChallengeSeconds));
    }
    // These two modes do not show the wave number and its label. Both controls must be found
    // before either is hidden.
    if (m == BattleMode::Boss || m == BattleMode::Challenge) {
        auto* count = findBattleControl<UILabelBase>("tb8");
        auto* wave = findBattleControl<UILabelBase>("tb7");
        if (count && wave) {
            count->setVisible(false);
            wave->setVisible(false);
        }
    }
}

void GameLayer::showFireLimit(int level, int cap) {
    std::vector<UIAniBox*> pips;
    for (const UIWeakRef& ref : firePips_)
        if (auto* pip = dynamic_cast<UIAniBox*>(ref.get())) pips.push_back(pip);
    for (UIAniBox* pip : pips) pip->setAnimationIDByEditorAniID(0, 0);
    // Limited by the cap and by the pips that still exist: level 3 of 5 lights three, level 7 with
    // cap 5 and five pips lights five. All pips are put out first, so a falling level shows too.
    const int lit = std::min(level <= cap ? level : cap, static_cast<int>(pips.size()));
    for (int i = 0; i < lit; ++i) pips[static_cast<size_t>(i)]->setAnimationIDByEditorAniID(1, 0);
}

void GameLayer::coverBombButton(UIBase* button) {
    // The tag marks the cover, so repeated calls do not stack covers.
    if (button->getChildByTag(kBombCoverTag)) return;
    eng::Sprite* cover = eng::Sprite::create(kBombImage);
    if (!cover) return;
    cover->setCascadeOpacityEnabled(true);
    cover->setPosition(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f);
    button->addChild(cover, 0, kBombCoverTag);
}

// Brings the bomb button in line with the stock. It runs in init and again through bombCallback,
// so it must stand being repeated.
void GameLayer::useProp() {
    auto* button = findBattleControl<UIButton>("bt3");
    bombButton_ = button ? button->getWeakRef() : UIWeakRef();
    const int stock = data()->propbombcount;
    if (auto* label = findBattleControl<UILabelBase>("tb5")) label->setString(stock);
    if (!button) return;
    // Measured here once, so that update need not work out the rectangle in each frame.
    bombButtonRect_ = button->getTouchRectInWorldTransform();
    if (stock < 1) {
        coverBombButton(button);
        button->setEnableUserTouch(false);
        return;
    }
    button->setEnableUserTouch(true);
    // A restocked button loses the cover it got when the stock was empty.
    button->removeChildByTag(kBombCoverTag);
    button->setTouchEndCallback([this](UIBase*) { onBombTap(); });
}

void GameLayer::onBombTap() {
    // Touch goes off at once, so a second tap before the posted work runs spends nothing.
    if (UIBase* button = bombButton_.get()) button->setEnableUserTouch(false);
    later(watcher_.watch(), [this] { spendBomb(); });
}

void GameLayer::spendBomb() {
    GameData* d = data();
    // The stock may have changed between the tap and this posted call, so it is checked again
    // before spending.
    if (d->propbombcount < 1) {
        ENG_LOGW("GameLayer: bomb tapped with an empty stock; nothing spent");
        return;
    }
    UIBase* button = bombButton_.get();
    d->addBombCount(-1);
    d->setAccUseBombCount();
    if (player_) player_->useBomb();
    if (button) {
        auto* timer = eng::ProgressTimer::create(eng::Sprite::create(kBombImage));
        if (timer) {
            timer->setType(eng::ProgressTimer::Type::RADIAL);
            timer->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
            timer->setPercentage(100.f);
            timer->setReverseDirection(true);
            timer->setCascadeOpacityEnabled(true);
            timer->setPosition(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f);
            button->addChild(timer);
        }
        // After the last bomb the button is covered and stays without touch, and the cool-down
        // does not run.
        if (d->propbombcount < 1) {
            coverBombButton(button);
        } else if (timer) {
            // On the display's clock: the cool-down goes on while the battle is paused.
            timer->runAction(
                FBProgressFromTo::create(kBombCooldownFrames, 100.f, 0.f, eng::CallFunc::create([timer] {
                                             // Runs inside the timer's own step.
                                             UIBase* owner = dynamic_cast<UIBase*>(timer->getParent());
                                             timer->retain();
                                             removeLater(timer);
                                             // The stock is checked again at the end of the
                                             // cool-down, as it may have changed meanwhile.
                                             // Otherwise the button stays off.
                                             if (owner && data()->propbombcount > 0)
                                                 owner->setEnableUserTouch(true);
                                         })));
        }
    }
    if (auto* label = findBattleControl<UILabelBase>("tb5")) label->setString(d->propbombcount);
    battle_trace::line("bomb used, " + std::to_string(d->propbombcount) + " left");
    DcUtil::onEvent("UseBomb");
}

void GameLayer::showVictory() {
    UIBase* holder = findBattleControl<UIBase>("or5");
    if (!holder) return;
    Spine* good = Spine::create("good");
    if (!good) return;
    good->setAnimation(0, "1", false);
    holder->addChild(good);
    SoundPlayer::getInstance()->playSound("sounds/v.mp3");
    SelfWatcher::Weak alive = watcher_.watch();
    good->setCompleteListener([this, good, alive](int, const std::string&) {
        good->retain();
        removeLater(good);
        // Only the challenge ends its run here. The victory hangs on the form and may outlast the
        // layer, so the token is tested before any member is used.
        if (SelfWatcher::isAlive(alive) && mode() == BattleMode::Challenge) gameEnd(true);
    });
}

// --- effects ------------------------------------------------------------------------------------------

void GameLayer::addParticleEf(int particleId, const eng::Vec2& pos) {
    const std::string name =
        SingletonT<RunDataManager>::getInstance()->getTable<RDParticleIDData>()->getParticleName(particleId);
    if (!addParticleGroup(name, pos, kParticleZ))
        eng::logf(eng::LogLevel::Warn, "GameLayer: particle row %d gave no group", particleId);
}

// Returns null and logs when the pool has no group of that name; otherwise the group becomes a
// child of the layer.
eng::Node* GameLayer::addParticleGroup(const std::string& name, const eng::Vec2& pos, int z) {
    eng::Node* group = effects_.take(name);
    if (!group) {
        eng::logf(eng::LogLevel::Warn, "GameLayer: no particle group '%s'", name.c_str());
        return nullptr;
    }
    group->setPosition(pos);
    // The whole tree, so its layers and emitters freeze with the battle too. Before it enters:
    // a node moved to another clock loses what it had scheduled, and the emitters schedule
    // their updates as they enter.
    std::vector<eng::Node*>& open = openNodes_;
    // The list is a member used as a stack, so its memory serves again at the next effect. Each
    // node is registered and its children are pushed until none is left.
    open.assign(1, group);
    while (!open.empty()) {
        eng::Node* node = open.back();
        open.pop_back();
        battleClock()->registerNodeUseCustomSchedulerAndActionManager(node);
        for (eng::Node* child : node->getChildren()) open.push_back(child);
    }
    addChild(group, z);
    return group;
}

void GameLayer::addParticleEffect(int heroParticleId, const eng::Vec2& pos) {
    for (const std::string& file : HeroParticles::getParticles(heroParticleId)) addParticleEffect(file, pos);
}

void GameLayer::addParticleEffect(const std::string& fileName, const eng::Vec2& pos) {
    eng::ParticleSystem* system = SingletonT<ParticlePoolManager>::getInstance()->getParticleSystem(fileName);
    if (!system) return;
    system->setFinishCallback([fileName](eng::ParticleSystem* done) {
        // A finished system is stopped, reset and handed back to the pool, but stays in its
        // parent. That is why a system taken again below may already have one.
        done->unscheduleUpdate();
        done->resetSystem();
        SingletonT<ParticlePoolManager>::getInstance()->recoverParticleSystem(fileName, done);
    });
    system->setPosition(pos);
    system->resetSystem();
    if (system->getParent()) {
        if (system->getParent() != this) {
            // Taken out without cleanup, as it is only moving to this layer.
            system->removeFromParentAndCleanup(false);
            addChild(system, kParticleZ);
        }
        // The finish callback unscheduled the update, and a system that never left the layer does
        // not enter it again, so it is scheduled by hand.
        system->scheduleUpdate();
    } else {
        addChild(system, kParticleZ);
    }
}

// Plays the animation once and then removes itself, so the returned pointer must not be kept
// beyond the end of the animation.
Spine* GameLayer::addSpineEffect(const std::string& file, const std::string& animation) {
    Spine* spine = Spine::create(file);
    if (!spine) return nullptr;
    spine->setAnimation(0, animation, false);
    spine->setCompleteListener([spine](int, const std::string&) {
        spine->retain();
        removeLater(spine);
    });
    addChild(spine, kSpineZ);
    return spine;
}

void GameLayer::addEmitterEffect(int emitterIndex, const eng::Vec2& pos, bool playerSide, int z,
                                 int angleOffset, int ownerId, int attack, float scale) {
    BulletEmitter* emitter = BulletEmitter::createEffect(emitterIndex, angleOffset, false, false);
    if (!emitter) {
        eng::logf(eng::LogLevel::Warn, "GameLayer: effect emitter %d names no definition", emitterIndex);
        return;
    }
    emitter->placeEffect(this, pos, playerSide, z, ownerId, attack, scale);
    // Only enemy-side effects are registered here; a player-side one is just placed.
    if (!playerSide) attacks()->regiestSingleEmitter(emitter);
}

eng::SpriteBatchNode* GameLayer::getBulletBatchNode(const std::string&, int z, bool additive) {
    // The name is ignored: batch nodes are told apart by z and blending alone.
    return batchNodes_.get(this, z, additive);
}

eng::Node* GameLayer::getPlaneNode() {
    return player_;
}

BulletEmitter* GameLayer::getPlaneMainEmitter() {
    return player_ ? player_->getMainEmitter() : nullptr;
}

bool GameLayer::isPlaneDashing() const {
    return player_ && player_->isDashing();
}

void GameLayer::setShakeScreen(int duration, int amplitude) {
    // A running shake is stopped first, so two of them never move the layer together. The duration
    // is passed on times four: 10 becomes 40.
    stopActionByTag(kShakeTag);
    eng::Action* shake = ShakeScreen::create(duration * 4, 1, amplitude);
    shake->setTag(kShakeTag);
    runAction(shake);
}

void GameLayer::popAppointUI(int popUiRow) {
    std::string name =
        SingletonT<RunDataManager>::getInstance()->getTable<RDPopUIIDData>()->getPopUIName(popUiRow);
    // The name is looked up now and moved into the posted call, so the form opens later without
    // needing this layer.
    later([name = std::move(name)] { ui()->popUpFormByName(name, false); });
}

void GameLayer::removeAppointUI(int popUiRow) {
    std::string name =
        SingletonT<RunDataManager>::getInstance()->getTable<RDPopUIIDData>()->getPopUIName(popUiRow);
    // Posted like the opening, so an opening and a removal asked for in turn both go through the
    // same queue.
    later([name = std::move(name)] { ui()->removePopUpFormByName(name); });
}

}  // namespace zelmo
