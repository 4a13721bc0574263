/*
 * Runs the player's plane: its guns by plane and fire level, the timed transform, pausing, and
 * wingmen that trail its moves. setFireLevel is the hub: it swaps the guns when plane or level
 * changes and calls beginTransform when the level crosses kTransformLevel in either direction. The
 * transform countdown leads back into setFireLevel with the level saved at the start, while the
 * body clip's play-over hook turns the one-shot clip into a loop. Pause reasons are bits in one
 * mask, and resume restarts the guns when the last bit is cleared.
 */
#include "battle/Player.h"

#include <algorithm>
#include <new>

#include "battle/GameLayer.h"
#include "battle/ParticleLinker.h"
#include "battle/PlayerM.h"
#include "battle/Wingman.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletManager.h"
#include "weapons/FrameBasedAction.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

constexpr int kHurtParticleZ = 100;
constexpr int kLinkedParticleTag = 100;
constexpr int kTransformBGZ = -100;
constexpr int kWingmanZ = -100;
constexpr float kWingmanX = 150.f;
constexpr float kWingmanY = -20.f;
constexpr float kFollowDelay = 0.08f;
constexpr int kTransformSeconds = 5;
constexpr const char* kFollowKey = "Player.startFollow";
constexpr const char* kTransformClip = "effecting";

GameData* data() { return SingletonT<GameData>::getInstance(); }

// The levels of a plane are consecutive group ids: with a base id of 40, level 3 looks up group
// 43.
const BulletEmitterGroupM* groupFor(int planeId, int level) {
    auto* air = SingletonT<RunDataManager>::getInstance()->getTable<RDAirIDData>();
    return SingletonT<BulletManager>::getInstance()->getGroupM(air->getGroupID(planeId) + level);
}

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

}  // namespace

Player::Player(const BulletEmitterGroupM* definition, int planeId, bool showcase, int fireLevel, bool mainMenuHost)
    : BulletEmitterGroup(definition, true, true, showcase, mainMenuHost),
      planeId_(planeId),
      fireLevel_(fireLevel),
      showcase_(showcase),
      mainMenuHost_(mainMenuHost) {
    follow_.reserve(16);
}

Player* Player::create(int planeId, bool showcase, int fireLevel, bool withLinkedParticles, bool mainMenuHost) {
    auto* p = new (std::nothrow) Player(groupFor(planeId, fireLevel), planeId, showcase, fireLevel, mainMenuHost);
    if (!p) return nullptr;
    p->init();
    p->autorelease();
    if (BulletEmitter* main = p->getMainEmitter(); main && main->getClip())
        main->getClip()->setPlayOverFunction([p] { p->onActionOverCallback(); });
    if (withLinkedParticles) p->linkParticles(planeId, true);
    if (Particle* hurt = Particle::create("particles/hurt.plist")) {
        hurt->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
        p->addChild(hurt, kHurtParticleZ);
    }
    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    // The ids have to be copied before startInBattle, which tests them to decide which wingmen to
    // attach.
    p->leftWingmanId_ = wingmen->leftWingmanId;
    p->rightWingmanId_ = wingmen->rightWingmanId;
    if (!showcase) p->startInBattle(fireLevel);
    // Comes after startInBattle, which may swap the guns; it also covers a showcase plane and an
    // unchanged level, where no swap sets the hit points.
    if (BulletEmitter* main = p->getMainEmitter()) main->setMaxHp(1);
    return p;
}

Player::~Player() {
    unschedule(kFollowKey);
    // Callbacks that hold a token from the watcher outlive this object; releasing it lets them
    // find the plane gone.
    watcher_.release();
}

void Player::startInBattle(int fireLevel) {
    if (leftWingmanId_ >= 0) activeLWingmanEmitter(leftWingmanId_);
    if (rightWingmanId_ >= 0) activeRWingmanEmitter(rightWingmanId_);
    freshStart_ = data()->freshStart;
    // Outside a fresh start this is the level the plane was built with, so setFireLevel finds
    // nothing to swap and just records it.
    const int start = freshStart_ ? preBattleBonus() : fireLevel;
    setFireLevel(planeId_, start);
    // Needed besides the write in setFireLevel, which returns early while the layer's current
    // plane is dead.
    SingletonT<PlayerM>::getInstance()->diedPlaneId = planeId_;
    if (planeId_ == kShieldPlane) startPlane8Shield();
    else stopPlane8Shield();
}

void Player::linkParticles(int planeId, bool add) {
    const ParticleLinker* links = SingletonT<ParticleLinker>::getInstance();
    if (add) links->addLinkedGroupParticles(this, planeId, kLinkedParticleTag);
    else links->removeLinkedGroupParticles(this, planeId, kLinkedParticleTag);
}

// --- scene -----------------------------------------------------------------------------------

void Player::onEnter() {
    BulletEmitterGroup::onEnter();
    if (!showcase_) {
        initAttack();
        eng::EventDispatcher* events = getEventDispatcher();
        // The handlers hand their work to later(), so the plane may be gone when it runs; the
        // token covers that gap.
        const SelfWatcher::Weak alive = watcher_.watch();
        auto* onPause = events->addCustomEventListener("scriptPausePlane", [this, alive](eng::EventCustom*) {
            later(alive, [this] { pause(static_cast<int>(PlayerPauseReason::Game)); });
        });
        auto* onResume = events->addCustomEventListener("scriptResumePlane", [this, alive](eng::EventCustom*) {
            later(alive, [this] { resume(static_cast<int>(PlayerPauseReason::Game)); });
        });
        listeners_ = {onPause, onResume};
    }
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
}

void Player::onExit() {
    BulletEmitterGroup::onExit();
    eng::EventDispatcher* events = getEventDispatcher();
    for (eng::EventListener* l : listeners_)
        if (l) events->removeEventListener(l);
    // Emptied so that a second exit does not remove the same listeners again; onEnter fills the
    // array anew.
    listeners_.fill(nullptr);
}

void Player::update(float dt) {
    BulletEmitterGroup::update(dt);
    if (dashFrames_ < 0) return;
    // A negative counter means no dash is being timed. Counting from 0 with a limit of 30, the
    // thirtieth update ends it.
    if (++dashFrames_ == dashFrameLimit_) {
        dashFrames_ = -1;
        if (dashing_) stopSprit();
    }
}

// --- guns and fire levels ---------------------------------------------------------------------

void Player::initAttack() {
    // The bonus is stored on the emitters themselves, so this has to run again after each swap of
    // guns. A showcase plane gets it on the main gun alone.
    GameData* d = data();
    const auto give = [&](BulletEmitter* e) {
        if (e && e->getDefinition()) e->extraAttack = d->getPowerAttack(planeId_, e->getDefinition()->attack);
    };
    give(getMainEmitter());
    if (showcase_) return;
    for (int k = 0; k < getSubEmitterCount(); ++k) give(getSubEmitter(k));
}

void Player::setFireLevel(int planeId, int level, bool) {
    if (!showcase_) {
        GameLayer* layer = GameLayer::getCurrent();
        if (layer && layer->getPlayer() && layer->getPlayer()->hasDie()) {
            // With the layer's plane dead the guns stay untouched and the request is kept in the
            // game data one higher: level 2 is stored as 3.
            data()->setCurPowerWave(level + 1);
            return;
        }
    }
    if (planeId == planeId_ && level == fireLevel_) {
        // Asking for the transform level while already on it restarts the countdown at its full
        // time.
        if (level == kTransformLevel) setRemainTime(static_cast<float>(getSuperManTime()), true);
    } else {
        const int oldPlane = planeId_;
        if (planeId != planeId_ && transformed_ && transformBG_) {
            // addTransformBG picks its clip action from planeId_, so the new id must be in place
            // before the background is rebuilt.
            planeId_ = planeId;
            transformBG_->removeFromParent();
            transformBG_ = nullptr;
            addTransformBG();
        }
        planeId_ = planeId;
        replaceEmitters(groupFor(planeId, level));
        if (BulletEmitter* main = getMainEmitter()) {
            // The hook sits on the clip, and the new main gun brings its own clip, so it has to be
            // set again.
            if (main->getClip()) main->getClip()->setPlayOverFunction([this] { onActionOverCallback(); });
            // New guns start with their definition's hit points; the plane still dies on one
            // unprotected hit and, alive, collects pick-ups.
            main->setMaxHp(1);
        }
        initAttack();
        // setPosition ignores an unchanged position; the tiny step gets the call through to the
        // base class with the new guns in place.
        setPosition(getPosition() + eng::Vec2(0.f, 0.01f));
        // The new emitters have not been told of a pause that is already in force.
        if (pauseReasons_ != 0) pauseAllBulletEmitter();
        // The old links must go under the old plane's id, because the tags to remove are worked
        // out from that id's list.
        linkParticles(oldPlane, false);
        linkParticles(planeId, true);
    }
    // Has to come before fireLevel_ is overwritten, since beginTransform saves it as the level to
    // return to, and after the swap, so that the body change reaches the new clip.
    if ((level == kTransformLevel) != transformed_) beginTransform();
    fireLevel_ = level;
    transformed_ = level == kTransformLevel;
    SingletonT<PlayerM>::getInstance()->diedPlaneId = planeId_;
    // While transformed, the level from before is recorded, so the temporary level does not count
    // as the plane's power.
    data()->setCurPowerWave(transformed_ ? levelBeforeTransform_ : level);
}

// --- transform ----------------------------------------------------------------------------------

int Player::getSuperManTime() const {
    if (mainMenuHost_) return kTransformSeconds;
    return kTransformSeconds + data()->getVipBuffAddValue(VipBuff::InvincibleTime);
}

void Player::setBody(int id, int playState) {
    BulletEmitter* main = getMainEmitter();
    AniPlayer* clip = main ? main->getClip() : nullptr;
    if (!clip) return;
    clip->setActionID(id, true, 0);
    clip->setPlayState(playState, true);
}

void Player::beginTransform() {
    oneShotPlaying_ = true;
    if (BulletEmitter* main = getMainEmitter(); main && main->getClip()) {
        main->getClip()->setPlayState(BaseAniPlayer::Once, true);
        main->getClip()->setPlayOverFunction([this] { onActionOverCallback(); });
    }
    // The direction comes from the state before the change: setFireLevel updates transformed_
    // after this call returns.
    enteringTransform_ = !transformed_;
    if (enteringTransform_) {
        levelBeforeTransform_ = fireLevel_;
        setBody(kBodyEntering, BaseAniPlayer::Once);
        transformed_ = true;
        setRemainTime(static_cast<float>(getSuperManTime()), true);
    } else {
        setBody(kBodyLeaving, BaseAniPlayer::Once);
        // On the way out the playing flag drops at once, while oneShotPending_ still waits for the
        // clip to end.
        oneShotPlaying_ = false;
        if (transformBG_) {
            // Each plane has two background actions: plane 3 uses 6 during the transform and 7 on
            // leaving. The end of the leaving action removes the node through the hook set in
            // addTransformBG.
            transformBG_->setActionID(planeId_ * 2 + 1, true, 0);
            transformBG_->setPlayState(BaseAniPlayer::Once, true);
        }
    }
    oneShotPending_ = true;
}

void Player::onActionOverCallback() {
    // The hook stays on the clip, so this flag lets through just the first end after
    // beginTransform.
    if (!oneShotPending_) return;
    oneShotPending_ = false;
    // The background appears when the entry clip has finished, not when the transform starts.
    if (enteringTransform_) addTransformBG();
    oneShotPlaying_ = false;
    setBody(transformed_ ? kBodyTransformed : kBodyNormal, BaseAniPlayer::Loop);
}

void Player::addTransformBG() {
    AniPlayer* bg = AniPlayer::create(kTransformClip, planeId_ * 2, 0, true, 0, 0);
    if (!bg) return;
    bg->setActionID(planeId_ * 2, true, 0);
    addChild(bg, kTransformBGZ);
    transformBG_ = bg;
    const SelfWatcher::Weak alive = watcher_.watch();
    bg->setPlayOverFunction([this, alive, bg] {
        // Removing the node here directly could destroy the clip, and this very function, in the
        // middle of its own callback.
        later(alive, [this, bg] {
            // Only the background that ended: a plane change may have replaced it meanwhile.
            if (transformBG_ != bg) return;
            bg->setPlayOverFunction(nullptr);
            bg->removeFromParent();
            transformBG_ = nullptr;
        });
    });
}

void Player::setRemainTime(float seconds, bool run) {
    const float total = static_cast<float>(getSuperManTime());
    if (!transformTimer_) {
        transformTimer_ = eng::ProgressTimer::create(eng::Sprite::create());
        transformTimer_->setType(eng::ProgressTimer::Type::BAR);
        transformTimer_->setPosition(-60.f, 70.f);
        transformTimer_->setMidpoint(eng::Vec2(0.f, 0.f));
        // The bar changes in width alone and, with its midpoint at the left, shrinks towards the
        // left edge.
        transformTimer_->setBarChangeRate(eng::Vec2(1.f, 0.f));
        transformTimer_->setAnchorPoint(eng::Vec2(0.f, 0.f));
        addChild(transformTimer_);
    }
    // With a total of 5 seconds, 3 seconds left gives 60 percent; a total of 0 gives an empty bar
    // instead of a division by zero.
    const float percent = total > 0.f ? seconds * 100.f / total : 0.f;
    transformTimer_->setPercentage(percent);
    // An earlier countdown left running would reach its end callback first and cut the renewed
    // transform short.
    transformTimer_->stopAllActions();
    transformTimerRunning_ = run;
    if (!run) return;
    // The countdown runs in frames at 60 to the second, so 5 seconds become 300; the floor of 1
    // keeps a tiny remainder from giving none.
    const int frames = std::max(1, static_cast<int>(seconds * 60.f));
    const SelfWatcher::Weak alive = watcher_.watch();
    auto* countdown = FBProgressFromTo::create(frames, percent, 0.f, eng::CallFunc::create([this, alive] {
        if (!SelfWatcher::isAlive(alive)) return;
        transformTimerRunning_ = false;
        if (!transformed_) return;
        oneShotPlaying_ = false;
        // Uses the plane id of this moment, so a plane change during the transform is kept and
        // just the level goes back.
        setFireLevel(planeId_, levelBeforeTransform_);
    }));
    countdown->setTag(kTransformTimerTag);
    transformTimer_->runAction(countdown);
}

// --- pause ----------------------------------------------------------------------------------

void Player::pause(int reason) {
    if (reason < 0 || reason > 2) {
        eng::logf(eng::LogLevel::Warn, "Player: pause reason %d is not 0 to 2; ignored", reason);
        return;
    }
    // Each reason has its own bit: reasons 0 and 2 together give 5, and resuming 0 leaves 4, so
    // the guns stay paused.
    pauseReasons_ |= 1 << reason;
    pauseAllBulletEmitter();
    if (showcase_) return;
    GameLayer* layer = GameLayer::getCurrent();
    if (layer && layer->getScene() && !dead_ && !dashing_) SingletonT<AttackManager>::getInstance()->clearAllMonster();
}

void Player::resume(int reason) {
    if (reason < 0 || reason > 2) {
        eng::logf(eng::LogLevel::Warn, "Player: resume reason %d is not 0 to 2; ignored", reason);
        return;
    }
    // With no reason set there is no pause to undo, and the emitters are left alone.
    if (dashing_ || pauseReasons_ == 0) return;
    pauseReasons_ &= ~(1 << reason);
    if (pauseReasons_ == 0) resumeAllBulletEmitter();
}

void Player::takeOverScriptPause(const Player& dead) {
    constexpr int bit = 1 << static_cast<int>(PlayerPauseReason::Game);
    if (!(dead.pauseReasons_ & bit) || (pauseReasons_ & bit)) return;
    // Sets the bit directly instead of calling pause, which would also clear monsters through the
    // attack manager.
    pauseReasons_ |= bit;
    pauseAllBulletEmitter();
}

void Player::pauseAllBulletEmitter() {
    BulletEmitterGroup::pauseAllBulletEmitter();
    // Wingmen are emitter groups of their own, which the base call does not cover, so pause,
    // resume and bullet node are passed on by hand.
    if (leftWingman_) leftWingman_->pauseAllBulletEmitter();
    if (rightWingman_) rightWingman_->pauseAllBulletEmitter();
}

void Player::resumeAllBulletEmitter() {
    BulletEmitterGroup::resumeAllBulletEmitter();
    if (leftWingman_) leftWingman_->resumeAllBulletEmitter();
    if (rightWingman_) rightWingman_->resumeAllBulletEmitter();
}

void Player::setBulletEnv(eng::Node* node, int z) {
    BulletEmitterGroup::setBulletEnv(node, z);
    if (leftWingman_) leftWingman_->setBulletEnv(node, z);
    if (rightWingman_) rightWingman_->setBulletEnv(node, z);
}

// --- movement and wingmen ---------------------------------------------------------------------

void Player::onMouseDraged(const eng::Vec2& delta) {
    if (!isVisible()) return;
    const eng::Size screen = winSize();
    const eng::Vec2 to = getPosition() + delta;
    setPosition(eng::Vec2(std::clamp(to.x, 0.f, screen.width), std::clamp(to.y, 0.f, screen.height)));
}

void Player::setPosition3D(const eng::Vec3& position) { setPosition(eng::Vec2(position.x, position.y)); }

void Player::moveWingmen(const eng::Vec2& by) {
    if (leftWingman_ && leftWingmanId_ >= 0) leftWingman_->setPosition(leftWingman_->getPosition() + by);
    if (rightWingman_ && rightWingmanId_ >= 0) rightWingman_->setPosition(rightWingman_->getPosition() + by);
}

void Player::setPosition(const eng::Vec2& position) {
    if (position == getPosition()) return;
    if (leftWingman_ || rightWingman_) {
        const eng::Vec2 d = position - getPosition();
        // The wingmen stay where they are on screen and replay the move a little later.
        moveWingmen(-d);
        // Must be tested before the push below: an empty queue means no replay is running yet.
        if (follow_.empty())
            schedule([this](float dt) { startFollow(dt); }, 0.f, eng::REPEAT_FOREVER, kFollowDelay, kFollowKey);
        // Moves within one frame merge into a single entry, which matches startFollow taking one
        // entry per call.
        if (!hasMovedThisFrame() || follow_.empty()) follow_.push_back(d);
        else follow_.back() += d;
    }
    BulletEmitterGroup::setPosition(position);
}

void Player::startFollow(float) {
    if (!follow_.empty()) {
        moveWingmen(follow_.front());
        follow_.erase(follow_.begin());
    }
    // Stopping on an empty queue makes the next move wait out the full delay again.
    if (follow_.empty()) unschedule(kFollowKey);
}

void Player::attachWingman(bool left, int wingmanId) {
    // A reference to the member pointer, so the code below fills whichever side was asked for.
    Wingman*& slot = left ? leftWingman_ : rightWingman_;
    if (slot) {
        slot->removeFromParent();
        slot = nullptr;
    }
    auto* table = SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanIDData>();
    const int group = left ? table->getGroupID(wingmanId) : table->getRightGroudID(wingmanId);
    Wingman* w = Wingman::create(group, wingmanId, false);
    if (!w) return;
    w->setRightSlot(!left);
    slot = w;
    (left ? leftWingmanId_ : rightWingmanId_) = wingmanId;
    w->setScale(1.f);
    w->setPosition(eng::Vec2(left ? -kWingmanX : kWingmanX, kWingmanY));
    // The plane's bullet node has to be passed on before the emitters are activated below.
    w->setBulletEnv(getBulletNode(), getBulletZ());
    addChild(w, kWingmanZ);
    w->activeAllEmitters();
    // The new wingman starts at its resting offset; moves queued before it came would push it away
    // from there.
    follow_.clear();
    unschedule(kFollowKey);
}

void Player::activeLWingmanEmitter(int wingmanId) { attachWingman(true, wingmanId); }

void Player::activeRWingmanEmitter(int wingmanId) { attachWingman(false, wingmanId); }

}  // namespace zelmo
