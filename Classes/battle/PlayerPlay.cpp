// The plane in play: the pre-battle bonus, pick-ups, shields, the bomb, the dash, hits, death,
// revive and the fly-out. A showcase plane starts none of it.
#include <algorithm>
#include <cstdio>

#include "battle/BattleMode.h"
#include "battle/BuffItem.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/Map.h"
#include "battle/Player.h"
#include "battle/PlayerM.h"
#include "battle/ScriptRunner.h"
#include "common/BridgeTrack.h"
#include "data/GameData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "shell/SoundManager.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/FrameBasedAction.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/Spine.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// Shield lengths count frames at 60 to the second, so this one lasts 7 s and the hard one 5 s.
constexpr int kAccShieldFrames = 420;
constexpr int kHardShieldFrames = 300;
constexpr int kBombClearFrames = 24;  // 0.4 s
constexpr int kFreezeFrames = 60;
constexpr int kReviveShieldFrames = 300;
constexpr int kAccBarTag = 0;
constexpr int kHardBarTag = 1;
constexpr float kShieldScale = 1.66f;
constexpr float kPlane8Repeat = 30.f;
constexpr float kDashCheck = 0.2f;
constexpr int kDashWaves = 6;
constexpr float kDashHeight = 500.f;
constexpr int kBuffScore = 500;
constexpr int kLabelZ = 6;
constexpr int kExplosionZ = 10;
constexpr const char* kPlane8Key = "Player.updataTime";
constexpr const char* kDashKey = "Player.useSpritCallBack";
constexpr const char* kShield = "hudun";
constexpr const char* kShieldAnimation = "hudun_stand_02";

GameData* data() {
    return SingletonT<GameData>::getInstance();
}
AttackManager* attacks() {
    return SingletonT<AttackManager>::getInstance();
}
eng::Size winSize() {
    return eng::Director::getInstance()->getWinSize();
}
eng::Vec2 screenCentre() {
    return eng::Vec2(winSize().width / 2.f, winSize().height / 2.f);
}

void fireEvent(const char* event) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

// Does nothing when the battle form is not open, so callers need no check of their own.
void battleFormTouch(bool on) {
    if (auto* form = SingletonT<UIManager>::getInstance()->getFormByName<UICustomBase>("battle"))
        form->setTouchEnable(on);
}

// Returns null when the spine cannot be made. The callers carry on without the picture, because
// the shield and dash states do not depend on it.
Spine* loopingSpine(const char* file, const char* animation) {
    Spine* spine = Spine::create(file);
    if (spine) spine->setAnimation(0, animation, true);
    return spine;
}

struct FireProp {
    PropType prop;
    const char* event;
    int bonus;
};
constexpr FireProp kFireProps[] = {
    {PropType::FireX3, "power+3", 3}, {PropType::FireX5, "power+5", 5}, {PropType::FireX10, "power+10", 10}};

}  // namespace

// --- pre-battle bonus and pick-ups -----------------------------------------------------------

int Player::preBattleBonus() {
    // Cleared before anything else, so a plane built later in the same battle, such as a revived
    // one, does not collect the bonus again.
    GameData* d = data();
    d->freshStart = false;
    // The sources add up before the cap. A subscriber with the offer and the +5 prop gets 2 + 3 +
    // 5 = 10; with all three props the sum is 23 and the cap brings it to 18, or lower if
    // planelevellimit is lower.
    int bonus = d->isSubscribe ? 2 : 0;
    if (d->fireOfferTaken) {
        bonus += 3;
        // The offer is spent here, so it counts for one battle.
        d->fireOfferTaken = false;
    }
    for (const FireProp& p : kFireProps) {
        if (!d->getPropType(p.prop)) continue;
        d->setAccUsePower3Count();
        callBridgeTrackEvent(p.event);
        bonus += p.bonus;
    }
    // 19 is the transform and beyond it lie the next plane's guns, whatever the saved limit.
    return std::min({d->planelevellimit, bonus, kTopNormalLevel});
}

void Player::pickBuff(int type, int value) {
    GameData* d = data();
    switch (static_cast<BuffType>(type)) {
        case BuffType::PowerUp: {
            // Capped at 18 even if the saved limit is higher, because one more step would be level
            // 19 and start the transform from an ordinary pick-up.
            const int limit = std::min(d->planelevellimit, kTopNormalLevel);
            if (transformed_) {
                // While transformed the guns stay as they are and the kept level rises instead, so
                // the gain shows once the transform ends. With 7 kept and a limit of 18, the plane
                // comes back at 8.
                levelBeforeTransform_ = std::min(levelBeforeTransform_ + 1, limit);
                d->setCurPowerWave(levelBeforeTransform_);
            } else {
                setFireLevel(planeId_, std::min(fireLevel_ + 1, limit));
            }
            SingletonT<SoundPlayer>::getInstance()->playSound("sounds/powerup.mp3", false, 1.f);
            break;
        }
        case BuffType::SuperPower:
            setFireLevel(planeId_, kTransformLevel);
            SoundManager::getInstance()->playSound(SoundManager::SoundEffect::MaxPower);
            break;
        case BuffType::Plane:
            // For this kind of pick-up, value is the id of the new plane. The old timer and shield
            // go first, so taking plane 8 while flying plane 8 starts a fresh 30 s rhythm with a
            // full bar.
            if (value == kShieldPlane) {
                stopPlane8Shield();
                hideHardessShieldEffect();
                startPlane8Shield();
            } else if (planeId_ == kShieldPlane) {
                // Leaving plane 8 takes its shield along. This test needs the old planeId_, so it
                // has to stay ahead of the setFireLevel call below.
                stopPlane8Shield();
                hideHardessShieldEffect();
            }
            d->planeTrial = false;
            setFireLevel(value, fireLevel_);
            SoundManager::getInstance()->playSound(SoundManager::SoundEffect::ChangeFlyShip);
            d->setAccChangePlaneCount();
            break;
        case BuffType::Plain:
            break;
    }
    char particle[32];
    // The particle files count from 1 while the types count from 0, so type 2 loads item3.plist.
    std::snprintf(particle, sizeof particle, "particles/item%d.plist", type + 1);
    if (Particle* p = Particle::create(particle)) {
        p->setAutoRemoveOnFinish(true);
        p->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
        addChild(p);
    }
    d->setCurTempScore(kBuffScore);
    GameLayer* layer = GameLayer::getCurrent();
    eng::Label* label =
        layer ? eng::Label::createWithBMFont("fonts/gree.fnt", "+500", eng::TextHAlignment::CENTER) : nullptr;
    if (!label) return;
    // The label goes on the layer and not on the plane, so it rises from the place of the pick-up
    // instead of following the plane.
    label->setPosition(getPosition() + eng::Vec2(0.f, 30.f));
    label->setScale(1.4f);
    layer->addChild(label, kLabelZ);
    label->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::FadeOut::create(0.4f),
                                                 eng::MoveBy::create(0.4f, eng::Vec2(0.f, 80.f)), nullptr),
                              eng::RemoveSelf::create(), nullptr));
}

// --- shields -----------------------------------------------------------------------------------

eng::Sprite* Player::runShieldBar(eng::Sprite*& bar, int progressTag, int frames, bool acceleration) {
    // bar is a reference to accShieldBar_ or hardShieldBar_, so building it here also fills the
    // member. A bar that already exists is kept and only refilled.
    if (!bar) {
        bar = eng::Sprite::createWithSpriteFrameName("img/jindutiao_di_03.png");
        eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("img/jindutiao_03.png");
        if (!bar || !fill) {
            // The shield must still end on time.
            ENG_LOGW("Player: shield bar frames missing; the bar shows empty");
            if (!bar) bar = eng::Sprite::create();
            if (!fill) fill = eng::Sprite::create();
        }
        bar->setScale(kShieldScale);
        bar->setPositionY(100.f);
        addChild(bar, 1);
        auto* timer = eng::ProgressTimer::create(fill);
        timer->setType(eng::ProgressTimer::Type::BAR);
        timer->setMidpoint(eng::Vec2(0.f, 0.f));
        timer->setBarChangeRate(eng::Vec2(1.f, 0.f));
        timer->setAnchorPoint(eng::Vec2(0.f, 0.f));
        bar->addChild(timer, 0, progressTag);
    }
    auto* timer = dynamic_cast<eng::ProgressTimer*>(bar->getChildByTag(progressTag));
    if (!timer) return bar;
    timer->setPercentage(100.f);
    // Ends the countdown of an earlier pick-up. Left running, its callback would find the same bar
    // still in place and end the renewed shield too early.
    timer->stopAllActions();
    // The end of the shield is deferred and captures this. The plane may be destroyed before it
    // runs, so the token goes along with the call.
    const SelfWatcher::Weak alive = watcher_.watch();
    eng::Sprite* mine = bar;
    timer->runAction(
        FBProgressFromTo::create(frames, 100.f, 0.f, eng::CallFunc::create([this, alive, acceleration, mine] {
                                     // Out of the bar's own step; a bar made since then is not this one.
                                     later(alive, [this, acceleration, mine] {
                                         if (acceleration && accShieldBar_ == mine) hideAccShieldEffect();
                                         if (!acceleration && hardShieldBar_ == mine)
                                             hideHardessShieldEffect();
                                     });
                                 })));
    return bar;
}

void Player::showShield(bool acceleration) {
    (acceleration ? accShield_ : hardShield_) = true;
    // Both setters restart the bar from full, so a second pick-up sets the remaining time back to
    // the whole length and does not add to it.
    if (acceleration)
        setShiledRemainTime();
    else
        setHardessShiledRemainTime();
    const int tag = acceleration ? kAccShieldTag : kHardShieldTag;
    // Removes the effect of a shield that is already up, so repeated pick-ups do not stack
    // pictures under one tag.
    removeChildByTag(tag);
    if (Spine* spine = loopingSpine(kShield, kShieldAnimation)) {
        spine->setScale(kShieldScale);
        addChild(spine, 0, tag);
    }
}

// Works the same when no shield is up. Removing the bar also removes the timer inside it, and with
// it the countdown.
void Player::hideShield(bool acceleration) {
    (acceleration ? accShield_ : hardShield_) = false;
    removeChildByTag(acceleration ? kAccShieldTag : kHardShieldTag);
    eng::Sprite*& bar = acceleration ? accShieldBar_ : hardShieldBar_;
    if (bar) bar->removeFromParent();
    // The parent held the bar, so the pointer must not outlive the removal. Null also makes the
    // next runShieldBar build a new one.
    bar = nullptr;
}

void Player::showAccShieldEffect() {
    showShield(true);
}

void Player::setShiledRemainTime() {
    runShieldBar(accShieldBar_, kAccBarTag, kAccShieldFrames, true);
}

void Player::hideAccShieldEffect() {
    hideShield(true);
}

void Player::showHardessShieldEffect() {
    showShield(false);
}

void Player::setHardessShiledRemainTime() {
    runShieldBar(hardShieldBar_, kHardBarTag, kHardShieldFrames, false);
}

void Player::hideHardessShieldEffect() {
    hideShield(false);
}

void Player::updataTime(float) {
    setHardessShiledRemainTime();
    showHardessShieldEffect();
}

// The shield comes up at once and again at each 30 s tick. As it lasts 300 frames, the plane is
// covered for about 5 s in every 30.
void Player::startPlane8Shield() {
    showHardessShieldEffect();
    schedule([this](float dt) { updataTime(dt); }, kPlane8Repeat, kPlane8Key);
}

// Stops the renewals only. A shield that is up runs on until its bar ends, unless the caller hides
// it as pickBuff does.
void Player::stopPlane8Shield() {
    unschedule(kPlane8Key);
}

// --- bomb and dash -----------------------------------------------------------------------------

void Player::useBomb() {
    // Counted before the layer check, so a bomb used without a battle layer still raises the
    // count.
    ++bombsUsed_;
    GameLayer* layer = GameLayer::getCurrent();
    if (!layer) return;
    if (Spine* boom = layer->addSpineEffect("bomb2", "boom6")) boom->setPosition(screenCentre());
    layer->setShakeScreen(10, 5);
    // The clearing waits 24 frames after the explosion starts. The layer is fetched again inside
    // because the one seen now may be gone by then.
    afterFrames(this, kBombClearFrames, [] {
        GameLayer* now = GameLayer::getCurrent();
        if (now) now->addParticleEf(17, screenCentre());
        attacks()->clearEnemyBullets(false);
        attacks()->clearAllEnemys();
        if (now) now->praiseNow = true;
    });
}

void Player::setImmunity(PlayerImmunity bit, bool on) {
    // The enum values are bit positions: FlyIn gives mask 2 and Dash gives 4. With both set
    // immunity_ is 6, and ending the dash leaves 2, so the fly-in still protects.
    const int mask = 1 << static_cast<int>(bit);
    immunity_ = on ? immunity_ | mask : immunity_ & ~mask;
}

void Player::designerSprit(int frames) {
    // Starts the frame count of a dash with a frame limit. A dash begun directly through useSprit
    // touches neither field.
    dashFrames_ = 0;
    dashFrameLimit_ = frames;
    // Lifts a low plane to height 500: from y 90 it climbs 410 in half a second. A plane at or
    // above 500 stays where it is.
    if (getPositionY() < kDashHeight)
        runAction(eng::EaseInOut::create(
            eng::MoveBy::create(0.5f, eng::Vec2(0.f, kDashHeight - getPositionY())), 5.f));
    useSprit();
}

void Player::useSprit() {
    // The dash borrows the acceleration shield, so it refills one that is already up, and
    // stopSprit hides it whatever time was left.
    showAccShieldEffect();
    removeChildByTag(kDashTag);
    if (Spine* trail = loopingSpine("spinetx", "00chongci2")) addChild(trail, 0, kDashTag);
    dashWavesLeft_ = kDashWaves;
    setImmunity(PlayerImmunity::Dash, true);
    dashing_ = true;
    GameLayer* layer = GameLayer::getCurrent();
    if (layer && layer->getMap()) layer->getMap()->setSpeed(20.f);
    // While the guns are silent this sweep does the clearing, removing enemy bullets and enemies
    // every 0.2 s until stopSprit drops the key.
    schedule([this](float dt) { useSpritCallBack(dt); }, kDashCheck, kDashKey);
    pause(static_cast<int>(PlayerPauseReason::Game));
}

void Player::useSpritCallBack(float) {
    attacks()->clearEnemyBullets(false);
    attacks()->clearAllEnemys();
}

void Player::nextWava() {
    if (!dashing_) return;
    // Compares the value before the decrement. Starting from 6, the first six calls see 6 down to
    // 1 and the seventh sees 0, so the dash ends on the seventh call.
    if (dashWavesLeft_-- == 0) stopSprit();
}

// Undoes useSprit step by step: sweep, shield, immunity, trail, map speed and gun pause. Anything
// added there needs its counterpart here.
void Player::stopSprit() {
    dashing_ = false;
    unschedule(kDashKey);
    hideAccShieldEffect();
    setImmunity(PlayerImmunity::Dash, false);
    fireEvent("ResumeEnemy");
    removeChildByTag(kDashTag);
    GameLayer* layer = GameLayer::getCurrent();
    if (layer && layer->getMap()) layer->getMap()->resetSpeed();
    resume(static_cast<int>(PlayerPauseReason::Game));
    // Comes last, so a dead plane gets its Dead pause after the dash's Game pause has been lifted.
    if (dead_) onPlayerDie();
}

// --- hits and death ------------------------------------------------------------------------------

bool Player::attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                      bool bomb) {
    // Refuses the hit before the base class sees it, so no damage is taken. Shields work
    // differently: they let the hit through and act in onEmitterDie, when the hit points have run
    // out.
    if (immunity_ != 0) return false;
    return BulletEmitterGroup::attackBy(attacker, shape, transform, bomb);
}

void Player::freezeEnemiesBriefly() {
    fireEvent("PauseEnemy");
    afterFrames(this, kFreezeFrames, [] { fireEvent("ResumeEnemy"); });
}

bool Player::onEmitterDie(BulletEmitter* emitter) {
    // Only the loss of the main emitter can kill the plane; for other emitters the answer is
    // false.
    if (!emitter || emitter != getMainEmitter()) return false;
    if (accShield_ || hardShield_) {
        freezeEnemiesBriefly();
        // The shield is not used up by this. It refills the hit points each time they run out and
        // freezes the enemies for 60 frames, until its bar ends.
        emitter->setHp(emitter->getMaxHp());
        return false;
    }
    // The protection after a revive refills in the same way but leaves the enemies moving.
    if (reviveProtection_) {
        emitter->setHp(emitter->getMaxHp());
        return false;
    }
    // Set before onPlayerDie, so hasDie() already answers true to whatever the death sequence
    // calls.
    dead_ = true;
    emitter->showDieSound();
    onPlayerDie();
    return true;
}

void Player::onPlayerDie() {
    SingletonT<ScriptRunner>::getInstance()->pauseLoop();
    attacks()->pauseLoop();
    GameLayer* layer = GameLayer::getCurrent();
    if (layer) {
        // The challenge clock is stopped in this mode alone; the layer's update stops in all
        // modes.
        if (static_cast<BattleMode>(data()->battleMode) == BattleMode::Challenge) layer->stopUpdateTime();
        layer->stopUpdate();
    }
    stopPlane8Shield();
    if (BulletEmitter* main = getMainEmitter()) main->setHp(0);
    if (layer) {
        layer->setShakeScreen(10, 5);
        if (layer->getScene()) layer->getScene()->stopSpeed();
    }
    eng::logf(eng::LogLevel::Info, "Player: vibrate 0.2 s");
    // Has to run before the record is written and before transformed_ is cleared below. A plane
    // that dies at level 19 with 7 kept records 7, so the revive does not start in the transform.
    if (transformed_) fireLevel_ = levelBeforeTransform_;
    PlayerM* record = SingletonT<PlayerM>::getInstance();
    record->diedPlaneId = planeId_;
    record->diedFireLevel = fireLevel_;
    attacks()->clearPlayerBullets();
    attacks()->clearEnemyBullets(false);
    // Takes the plane out of the set of targets, since the node itself stays alive and is merely
    // hidden.
    AttackManager::tryRemoveAttackable(this);
    oneShotPending_ = false;
    oneShotPlaying_ = false;
    setBody(kBodyNormal, BaseAniPlayer::Loop);
    transformed_ = false;
    transformTimerRunning_ = false;
    if (transformBG_) {
        transformBG_->removeFromParent();
        transformBG_ = nullptr;
    }
    // Dead is a reason of its own, so lifting a Game pause does not wake the guns of a dead plane.
    pause(static_cast<int>(PlayerPauseReason::Dead));
    setVisible(false);
    showNewExplodeEffect();
}

void Player::showNewExplodeEffect() {
    battleFormTouch(false);
    GameLayer* layer = GameLayer::getCurrent();
    if (!layer) return;
    // Shared by both ways out below, so the battle ends with or without the explosion. Touch,
    // switched off above, comes back here unless normalLevelIndex is 0.
    const auto end = [] {
        if (GameLayer* now = GameLayer::getCurrent()) now->gameEnd(false);
        if (SingletonT<DungeonManager>::getInstance()->normalLevelIndex != 0) battleFormTouch(true);
    };
    Spine* boom = Spine::create("bomb1");
    if (!boom) {
        // Without the explosion the battle must still end.
        later(end);
        return;
    }
    boom->setAnimation(0, "0bomb1", false);
    // The explosion belongs to the layer, because a child of the plane would be hidden along with
    // it.
    boom->setPosition(getPosition());
    boom->setCompleteListener([boom, end](int, const std::string&) {
        // The listener runs inside the spine's own step, so the removal is deferred and the extra
        // reference keeps the spine alive until then.
        boom->retain();
        removeLater(boom);
        end();
    });
    layer->addChild(boom, kExplosionZ);
}

// --- revive and fly-out -----------------------------------------------------------------------

void Player::showNewRestoreEffect() {
    setVisible(true);
    attacks()->clearEnemyBullets(false);
    attacks()->clearPlayerBullets();
    // Restarts the loop that onPlayerDie paused, after the bullets left over from the death are
    // gone.
    attacks()->startLoop();
    // Must come before showNewOpEffect, which sets the FlyIn bit again; the other way round the
    // plane would fly in unprotected.
    immunity_ = 0;
    GameLayer* layer = GameLayer::getCurrent();
    if (layer && layer->getScene()) layer->getScene()->resumeSpeed();
    if (!dashing_) {
        pauseReasons_ &= ~(1 << static_cast<int>(PlayerPauseReason::Dead));
        // Dead is bit value 4 and was cleared just above, so the mask 3 looks at the other two
        // reasons. From 5 (Game and Dead) 1 remains, and the guns stay silent.
        if ((pauseReasons_ & 3) == 0) resumeAllBulletEmitter();
    }
    // Entering the scene woke the guns; a pause taken over from the dead plane holds.
    if (pauseReasons_ != 0) pauseAllBulletEmitter();
    showNewOpEffect(1);
    reviveProtection_ = true;
    eng::Node* shield = loopingSpine(kShield, kShieldAnimation);
    if (!shield) shield = eng::Node::create();  // the protection still ends after its 5 s
    shield->setScale(kShieldScale);
    addChild(shield, 0, kReviveShieldTag);
    const SelfWatcher::Weak alive = watcher_.watch();
    // On the shield's own clock: the protection runs out while the battle is paused too.
    afterFrames(shield, kReviveShieldFrames, [this, alive, shield] {
        // The shield's callback captures this, so the plane has to be proved alive before its
        // field is written.
        if (!SelfWatcher::isAlive(alive)) return;
        reviveProtection_ = false;
        shield->retain();
        removeLater(shield);
    });
}

void Player::showNewOpEffect(int) {
    // Starts below the screen at y -90, waits 0.3 s and rises 250 in 2 s to y 160. The plane is
    // immune for these 2.3 s. The argument is not read.
    setPosition(eng::Vec2(winSize().width / 2.f, -90.f));
    setImmunity(PlayerImmunity::FlyIn, true);
    runAction(
        eng::Sequence::create(eng::DelayTime::create(0.3f),
                              eng::EaseOut::create(eng::MoveBy::create(2.f, eng::Vec2(0.f, 250.f)), 2.f),
                              eng::CallFunc::create([this] {
                                  setImmunity(PlayerImmunity::FlyIn, false);
                                  setPosition(getPosition() + eng::Vec2(0.f, 0.1f));
                              }),
                              nullptr));
}

void Player::showEdEffect() {
    edEffect_ = true;
    pauseAllBulletEmitter();
    attacks()->pauseLoop();
    // Ends moves still running on the plane, such as the dash's lift, so they do not pull against
    // the fly-out.
    stopAllActions();
    // Endless mode goes straight to the result; the other modes first fly the plane 100 above the
    // top edge within 1 s.
    if (static_cast<BattleMode>(data()->battleMode) == BattleMode::Endless) {
        onEdEffectReady();
        return;
    }
    runAction(
        eng::Sequence::create(eng::MoveTo::create(1.f, eng::Vec2(getPositionX(), winSize().height + 100.f)),
                              eng::CallFunc::create([this] { onEdEffectReady(); }), nullptr));
}

void Player::onEdEffectReady() {
    GameData* d = data();
    if (!d->isSubscribe) bridge::hasNative("native");
    switch (static_cast<BattleMode>(d->battleMode)) {
        case BattleMode::Normal:
        case BattleMode::Boss:
        case BattleMode::Endless:
            GameLayer::openEndForm("victory");
            break;
        case BattleMode::Arena:
            // Set before the form opens, so the form can already read it while it is being built.
            d->uploadIsArena = 1;
            GameLayer::openEndForm("upload");
            break;
        // Other modes, Challenge among them, open no form from here.
        default:
            break;
    }
}

}  // namespace zelmo
