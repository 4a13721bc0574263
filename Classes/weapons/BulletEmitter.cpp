/*
 * Fires waves of projectiles from a definition and takes hits for the clip it shows. active copies
 * the definition into script-writable properties and starts a frame-counting clock; the clock
 * fires waves, a wave fires shots, and each shot arms the next shot or the next wave before
 * makeShot places its bullets. update runs beside the clock for the lifetime, the aim at the plane
 * and the script step. Shapes are built around worldPos_, which must be refreshed when the emitter
 * moves. Damage ends in the group, which is told of hurt, near misses and death.
 */
#include "weapons/BulletEmitter.h"

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "common/GameManager.h"
#include "data/ZelmoTools.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitterGroup.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/BulletStage.h"
#include "weapons/Laser.h"
#include "weapons/Missile.h"
#include "weapons/MissilePoolManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/Tools.h"

namespace zelmo {

namespace {

constexpr int kOwnBatchCapacity = 29;
constexpr const char* kBulletTexture = "bullets.png";
constexpr int kRetryFrames = 60;  // a failed fire chance tries again after 1.0 s
constexpr int kMuzzleZ = 10;
constexpr int kClipZ = -1;
constexpr float kFlashSeconds = 0.1f;
constexpr int kStageFireSwitch = 30;  // stage-object value: 0 fires always
constexpr int kStageFireChance = 33;  // else the chance in percent
constexpr int kDieEffectZ = 8;
constexpr int kLaserZ = -2;
constexpr float kLaserRotation = 90.f;  // along the emitter's own heading
// The firing clock's tag, clear of the tags of scripts (property numbers) and of the cycle.
constexpr int kClockTag = 0x7F1C0C;

int prop(EmitterProp p) {
    return static_cast<int>(p);
}

int trunc(float v) {
    return Tools::truncate(v);
}

// A missing definition counts as having no flags.
bool has(const BulletEmitterM* d, int flag) {
    return d && d->hasFlag(flag);
}

// The engine's remainder: the sign of the dividend kept.
float remainder360(float a) {
    return std::fmod(a, 360.f);
}

// The emitter's tint (alpha, red, green, blue bytes) on a projectile; plain white leaves it be.
void tintProjectile(eng::Node* projectile, uint32_t color) {
    // Opaque white is what Bullet::initWith has just set, so there is nothing to do for it.
    if (color == 0xFFFFFFFFu) return;
    // The highest byte is the opacity: 0x80FF0000 is pure red at opacity 128.
    projectile->setOpacity(static_cast<uint8_t>(color >> 24));
    projectile->setColor(eng::Color3B{static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                                      static_cast<uint8_t>(color)});
}

// Scene rotation is clockwise in degrees and Box2D's is counterclockwise in radians, hence the
// minus.
b2Transform transformAt(const eng::Vec2& at, float degrees) {
    b2Transform t;
    const float r = -degrees * static_cast<float>(M_PI) / 180.f;
    t.Set(b2Vec2(at.x, at.y), r);
    return t;
}

}  // namespace

// The firing clock: stepped once a frame by the emitter's action manager, never done. It counts
// the emitter's pending steps down (see the header).
class BulletEmitter::FiringClock : public eng::Action {
public:
    explicit FiringClock(BulletEmitter* owner) : owner_(owner) {}
    void step(float) override { owner_->tickFiring(); }
    // Never done, so that the action manager keeps stepping it between waves, when nothing is
    // pending.
    bool isDone() const override { return false; }

private:
    // Not retained: the emitter owns the clock, and a reference back would keep both alive for
    // good.
    BulletEmitter* owner_;
};

BulletEmitter::BulletEmitter(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase,
                             int angleOffset, bool mainMenuHost)
    : definition_(definition),
      group_(group),
      showcase_(showcase),
      mainMenuHost_(mainMenuHost),
      angleOffset_(angleOffset) {
    // The emitter keeps the reference made here and releases it in the destructor, so the same
    // clock can be stopped and run again.
    clock_ = new FiringClock(this);
    clock_->setTag(kClockTag);
}

BulletEmitter::~BulletEmitter() {
    AttackManager::tryRemoveSingleEmitter(this);
    // The clock points back to this emitter, so it is taken off the action manager before the
    // references are let go.
    stopAllActions();
    clock_->release();
    if (flash_) flash_->release();
}

BulletEmitter* BulletEmitter::create(const BulletEmitterM* definition, BulletEmitterGroup* group,
                                     bool showcase, bool startInactive, int angleOffset, bool mainMenuHost) {
    auto* emitter = new (std::nothrow) BulletEmitter(definition, group, showcase, angleOffset, mainMenuHost);
    if (!emitter || !emitter->init()) {
        delete emitter;
        return nullptr;
    }
    emitter->autorelease();
    // Must come before active, which starts the clock and the update; both have to begin on the
    // battle's scheduler and action manager.
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(emitter);
    if (!startInactive) emitter->active();
    return emitter;
}

// The sign of the index chooses whether the owner's angle is used: -42 is definition 42 turned by
// angleOffset, 42 is the same definition with no turn. The effect has no group and is active at
// once.
BulletEmitter* BulletEmitter::createEffect(int index, int angleOffset, bool showcase, bool mainMenuHost) {
    const BulletEmitterM* definition =
        SingletonT<BulletManager>::getInstance()->getEmitterM(index < 0 ? -index : index);
    if (!definition) return nullptr;
    return create(definition, nullptr, showcase, false, index < 0 ? angleOffset : 0, mainMenuHost);
}

// Finishes an effect that is already active. There is time for that, because the first wave fires
// on the second clock tick at the earliest, and by then owner, attack, side and bullet node are
// set.
void BulletEmitter::placeEffect(eng::Node* node, const eng::Vec2& position, bool playerSide, int z, int owner,
                                int attack, float scale) {
    extraAttack = attack;
    // An effect is placed as its owner dies or its projectile hits, and named by the owner's
    // object id alone: the owner's values are read once, from the scene loaded then.
    const SceneDataManager* stage = SingletonT<SceneDataManager>::getInstance();
    setOwner(owner, stage->getObjectBaseInfo(owner, kStageFireSwitch),
             stage->getObjectBaseInfo(owner, kStageFireChance));
    setBulletEnv(node, z);
    setIsPlayerGroup(playerSide);
    setScale(scale);
    setPosition(position);
    node->addChild(this, z);
    // setPosition ran while there was no parent, so the world position is worked out again now
    // that there is one.
    updateWorldPos();
}

bool BulletEmitter::isPlayerGroup() const {
    // A group decides the side for its members; the emitter's own flag counts only without one.
    return group_ ? group_->isPlayerGroup() : playerSide_;
}

// ---------------------------------------------------------------------------------------------
// Activation

void BulletEmitter::active() {
    // May be called again on a running emitter: properties, counters and pending steps all start
    // over.
    active_ = true;
    if (definition_) {
        const BulletEmitterM& d = *definition_;
        lifetime_ = d.life;
        // The properties hold the current values that scripts read and write. Ranged fields start
        // at their middle, and the firing code passes the property through apply of the same
        // definition field for each wave, shot or bullet.
        props_.fill(0.f);
        props_[prop(EmitterProp::LaunchDistance)] = static_cast<float>(std::max(d.launchDistance, 0));
        props_[prop(EmitterProp::LaunchAngle)] = static_cast<float>(d.launchAngle);
        props_[prop(EmitterProp::BulletsPerShot)] = static_cast<float>(std::max(d.bulletCount.middle(), 0));
        props_[prop(EmitterProp::Angle)] = static_cast<float>(d.angle.middle());
        props_[prop(EmitterProp::Spread)] = static_cast<float>(d.spread.middle());
        props_[prop(EmitterProp::WaveCount)] = static_cast<float>(d.waveCount);
        props_[prop(EmitterProp::WaveInterval)] = static_cast<float>(d.waveInterval.middle());
        props_[prop(EmitterProp::ShotsPerWave)] = static_cast<float>(d.shotsPerWave.middle());
        props_[prop(EmitterProp::ShotInterval)] = static_cast<float>(d.shotInterval.middle());
        props_[prop(EmitterProp::Reserved13)] = static_cast<float>(d.imageInfoIndex);
        props_[prop(EmitterProp::BulletLife)] = static_cast<float>(d.bulletLife.middle());
        props_[prop(EmitterProp::BulletSpeed)] = static_cast<float>(d.bulletSpeed.middle());
        props_[prop(EmitterProp::Reserved16)] = d.targetSpeed;
        props_[prop(EmitterProp::PausePlane)] = static_cast<float>(d.pausePlane);
        props_[prop(EmitterProp::BulletScaleX)] = d.scaleX;
        props_[prop(EmitterProp::BulletScaleY)] = d.scaleY;
        // The packed colour is split into channels so that a script can change one alone; tint
        // joins them again. 0xFF804020 gives opacity 255, red 128, green 64 and blue 32.
        props_[prop(EmitterProp::BulletRed)] = static_cast<float>((d.color >> 16) & 0xFF);
        props_[prop(EmitterProp::BulletGreen)] = static_cast<float>((d.color >> 8) & 0xFF);
        props_[prop(EmitterProp::BulletBlue)] = static_cast<float>(d.color & 0xFF);
        props_[prop(EmitterProp::BulletOpacity)] = static_cast<float>((d.color >> 24) & 0xFF);
    }
    buildClip();
    eng::Node::setRotation(props_[prop(EmitterProp::Angle)] + static_cast<float>(angleOffset_));
    // The definition's life has two meanings: 1 or more is a lifetime in frames, anything lower is
    // hit points with the sign turned, so -5000 gives 5000.
    if (group_ && definition_ && definition_->life < 1) setMaxHp(-definition_->life);
    wavesDone_ = 0;
    for (Pending& p : pending_) p = Pending();
    startFiringClock();
    // -1 is an endless cycle and 0 fires nothing until a script changes the wave properties. A
    // delay below 1 is raised to 1.
    if (definition_ && (definition_->waveCount == -1 || definition_->waveCount > 0))
        arm(FirstWave, std::max(definition_->firstDelay, 1));
    framesAlive_ = 0;
    // Unscheduled first, so a second activation does not leave the update scheduled twice.
    unscheduleUpdate();
    scheduleUpdate();
}

void BulletEmitter::buildClip() {
    if (clip_) {
        clip_->removeFromParent();
        // The rest of the class takes a null clip_ to mean there is no body, so it must not keep
        // pointing at the removed clip.
        clip_ = nullptr;
    }
    if (!definition_ || definition_->aniName.empty()) return;
    clip_ = AniPlayer::create(definition_->aniName, definition_->aniId, 0, true);
    if (!clip_) return;
    // Its animation and flashes run on the battle clock with the emitter.
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(clip_);
    if (isPlayerGroup() && clip_->getCurrentPlayer()) clip_->getCurrentPlayer()->setPlayState(0, true);
    // Only members of a group are turned to face the way of their side; a lone effect keeps the
    // clip unturned.
    clip_->setRotation(group_ ? (isPlayerGroup() ? kPlayerClipRotation : kEnemyClipRotation) : 0.f);
    // The parts of the clip take over its colour and opacity, which lets the hit flash tint the
    // whole of it.
    clip_->setCascadeColorEnabled(true);
    clip_->setCascadeOpacityEnabled(true);
    addChild(clip_, kClipZ);
    updateWorldPos();
    if (!flash_) {
        // Made with the clip, so a hit only runs it again.
        const SelfWatcher::Weak alive = watcher_.watch();
        flash_ = eng::Sequence::create(eng::TintTo::create(kFlashSeconds, 255, 0, 0),
                                       eng::TintTo::create(kFlashSeconds, 255, 255, 255),
                                       eng::CallFunc::create([this, alive] {
                                           if (SelfWatcher::isAlive(alive)) flashing_ = false;
                                       }),
                                       nullptr);
        // The clip lets go of the action when it ends; this reference, given back in the
        // destructor, keeps it for the next hit.
        flash_->retain();
    }
}

void BulletEmitter::inActive() {
    // Cleared first: when a firing step calls this, tickFiring sees it and leaves its loop.
    active_ = false;
    unscheduleAllCallbacks();
    stopAllActions();
    for (Pending& p : pending_) p = Pending();
}

void BulletEmitter::pauseBulletEmitter() {
    pause();
    if (eng::Node* laser = getChildByTag(kLaserTag)) {
        // A hidden beam must not go on hurting, so it leaves the attack registry as well.
        // resumeBulletEmitter undoes both.
        if (auto* attacker = dynamic_cast<Attacker*>(laser)) AttackManager::tryRemoveAttacker(attacker);
        laser->setVisible(false);
    }
}

void BulletEmitter::resumeBulletEmitter() {
    resume();
    if (eng::Node* laser = getChildByTag(kLaserTag)) {
        if (auto* attacker = dynamic_cast<Attacker*>(laser))
            SingletonT<AttackManager>::getInstance()->regiestAttacker(attacker);
        laser->setVisible(true);
    }
}

// Keeps worldPos_, which all hit shapes use, in step with the node. A move of a parent does not
// pass through here.
void BulletEmitter::setPosition(const eng::Vec2& position) {
    eng::Node::setPosition(position);
    updateWorldPos();
}

void BulletEmitter::updateWorldPos() {
    // The battle layer's space is the one space of every shape of a pass (it differs from the
    // world only while the layer shakes).
    eng::Vec2 at = convertToWorldSpace(clip_ ? clip_->getPosition() : eng::Vec2());
    if (BulletStage* battle = BulletStage::battle()) at = battle->getStageNode()->convertToNodeSpace(at);
    worldPos_ = at;
}

// ---------------------------------------------------------------------------------------------
// The firing clock

void BulletEmitter::startFiringClock() {
    // Running the clock while it is already running would count the pending steps down twice a
    // frame.
    if (getActionByTag(kClockTag) == clock_) return;
    runAction(clock_);
}

void BulletEmitter::arm(Slot slot, int frames) {
    Pending& p = pending_[slot];
    // The extra one makes the step fire on the tick after the given number of ticks: arm with 3
    // fires on the fourth. 0 marks an empty slot, so an armed slot holds at least 1.
    p.left = std::max(frames, 0) + 1;
    // Armed by a step of this very clock tick: counting starts with the next tick.
    p.fresh = clockStepping_;
}

void BulletEmitter::tickFiring() {
    // Kept alive while its steps run: a step may remove it.
    retain();
    clockStepping_ = true;
    // active_ is checked for each slot, because a step can switch the emitter off and the
    // remaining ones must then not fire.
    for (int s = 0; s < SlotCount && active_; ++s) {
        Pending& p = pending_[s];
        if (p.left == 0 || p.fresh) continue;
        // The slot is already empty when its step runs, so the step can arm the same slot again,
        // as a shot does for the next shot.
        if (--p.left == 0) fire(static_cast<Slot>(s));
    }
    clockStepping_ = false;
    // What was armed during this tick starts counting with the next one.
    for (Pending& p : pending_) p.fresh = false;
    release();
}

void BulletEmitter::fire(Slot slot) {
    switch (slot) {
        case FirstWave:
        case NextWave:
            emitOneWave();
            break;
        case NextShot:
            emitOneBullet();
            break;
        case WaveSound: {
            playEmitBullutSoundEffect();
            Pending& p = pending_[WaveSound];
            if (p.repeats > 0) {
                // The next play one gap on.
                --p.repeats;
                // No extra one here: the next play follows this one by exactly the gap.
                p.left = p.gap;
                p.fresh = true;
            }
            break;
        }
        case SlotCount:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Firing

void BulletEmitter::lazyInit() {
    // Runs at each wave, but works only until a batch node is found. While there is none, shots
    // are counted and no bullets appear.
    if (batchNode_ || !definition_ || definition_->bulletImage.empty()) return;
    const bool additive = definition_->hasFlag(EmitterFlag::Additive);
    BulletStage* battle = BulletStage::battle();
    // The battle layer and the hub preview share their batch nodes among emitters; any other node
    // gets one made for this emitter alone.
    if (bulletNode_ && battle && bulletNode_ == battle->getStageNode()) {
        batchNode_ = battle->getBulletBatchNode(definition_->bulletImage, bulletZ, additive);
    } else if (mainMenuHost_) {
        if (BulletStage* hub = BulletStage::preview())
            batchNode_ = hub->getBulletBatchNode(definition_->bulletImage, bulletZ, additive);
    } else if (bulletNode_) {
        batchNode_ = eng::SpriteBatchNode::create(kBulletTexture, kOwnBatchCapacity);
        if (!batchNode_) return;
        if (additive) batchNode_->setBlendFunc(eng::BlendFunc::ADDITIVE);
        bulletNode_->addChild(batchNode_, bulletZ);
        // expire looks at this, since only a node of its own may be removed with the emitter.
        ownBatchNode_ = true;
    }
}

void BulletEmitter::emitOneWave() {
    if (!definition_) return;
    lazyInit();
    shotsFired_ = 0;
    shotsThisWave_ = trunc(definition_->shotsPerWave.apply(props_[prop(EmitterProp::ShotsPerWave)]));
    // The aim is fixed once here, so all shots of the wave keep the direction even if the emitter
    // turns meanwhile.
    if (definition_->hasFlag(EmitterFlag::AimOncePerWave)) {
        const float base =
            definition_->hasFlag(EmitterFlag::FacePlayer) ? Tools::getGlobalRotation(this) : getRotation();
        waveAim_ = trunc(definition_->angle.apply(static_cast<float>(trunc(base))));
    }
    // The player's side always fires. An enemy does so when its switch is 0, else with the given
    // chance in percent.
    const bool fires = isPlayerGroup() || ownerFireSwitch_ == 0 || Tools::canHappen(ownerFireChance_, 100);
    if (fires)
        emitOneBullet();
    else
        arm(NextWave, kRetryFrames);

    // The wave sound, also after a failed chance.
    const std::vector<std::string>& sound = definition_->emitSound;
    if (sound.empty()) return;
    if (sound.size() < 2) {
        playEmitBullutSoundEffect();
        return;
    }
    // The sound list is name, number of plays, gap in frames. Without a gap, all plays start in
    // the same frame.
    const int plays = ::Tools::toInt(sound[1]);
    const int gap = sound.size() > 2 ? ::Tools::toInt(sound[2]) : 0;
    if (plays < 1) return;
    if (gap <= 0) {
        for (int i = 0; i < plays; ++i) playEmitBullutSoundEffect();
        return;
    }
    // With 3 plays and a gap of 10 the sound comes 11, 21 and 31 ticks after the wave. There is
    // one slot for it, so a new wave arriving earlier replaces the plays still due.
    arm(WaveSound, gap);
    pending_[WaveSound].repeats = plays - 1;
    pending_[WaveSound].gap = gap;
}

void BulletEmitter::playEmitBullutSoundEffect() {
    // A showcase emitter is silent.
    if (showcase_ || !definition_ || definition_->emitSound.empty()) return;
    SingletonT<SoundPlayer>::getInstance()->playSound(definition_->emitSound[0], false, 1.f);
}

void BulletEmitter::restartOneBullet() {
    // Reads the definition without a check, so the caller must have made sure there is one.
    arm(NextShot, trunc(definition_->shotInterval.apply(props_[prop(EmitterProp::ShotInterval)])));
}

void BulletEmitter::restartOneWave() {
    // The property, not the definition: a script that sets -1 starts an endless cycle.
    const int count = trunc(props_[prop(EmitterProp::WaveCount)]);
    // The count is compared with the waves already done, so raising it from 3 to 5 after the third
    // wave allows two more.
    if (count != -1 && wavesDone_ >= count) return;
    arm(NextWave, trunc(definition_->waveInterval.apply(props_[prop(EmitterProp::WaveInterval)])));
}

// Sets up the timing first and shoots afterwards, so the cycle goes on even when this shot yields
// no bullet.
void BulletEmitter::emitOneBullet() {
    if (!definition_) return;
    const BulletEmitterM& d = *definition_;
    // With 3 shots a wave, the first two arm the next shot and the third closes the wave. A count
    // of 0 still fires one shot, because the test comes after the wave has started.
    if (++shotsFired_ < shotsThisWave_) {
        restartOneBullet();
    } else {
        ++wavesDone_;
        restartOneWave();
    }
    if (clip_ && d.shootAniId != -1) {
        BaseAniPlayer* inner = clip_->getCurrentPlayer();
        const int remembered = inner ? inner->getActionID() : 0;
        clip_->setActionID(d.shootAniId, true, 0);
        // If the shooting animation was already on, there is no earlier one to go back to, and no
        // callback is set.
        if (remembered != d.shootAniId) {
            const int shoot = d.shootAniId;
            // Small enough for the function's own buffer. It runs as the clip plays, and the clip
            // plays only while it is this emitter's child in the scene, so the emitter lives then.
            clip_->setPlayOverFunction([this, shoot, remembered] {
                clip_->setPlayOverFunction(nullptr);
                // The change back is posted so that it does not happen inside the clip's own
                // callback, and it is dropped if the emitter is gone by then.
                later(watcher_.watch(), [this, shoot, remembered] {
                    if (!clip_ || !clip_->getCurrentPlayer()) return;
                    // If another animation was chosen in the meantime, it stays.
                    if (clip_->getCurrentPlayer()->getActionID() == shoot)
                        clip_->setActionID(remembered, true, 0);
                });
            });
        }
    }
    const int n = trunc(d.bulletCount.apply(props_[prop(EmitterProp::BulletsPerShot)]));
    if (n < 1) return;
    // Data speeds are in tenths: 55 moves a bullet 5.5 units per frame.
    const float speed = d.bulletSpeed.apply(props_[prop(EmitterProp::BulletSpeed)]) / 10.f;
    makeShot(n, speed);
}

float BulletEmitter::scaleForBullets() const {
    return group_ ? Tools::getGlobalScale(this) : 1.f;
}

uint32_t BulletEmitter::tint() const {
    // Each value is cut to one byte, so no channel can spill into its neighbour. The byte order is
    // the one tintProjectile takes apart.
    const auto byte = [this](EmitterProp p) { return static_cast<uint32_t>(trunc(props_[prop(p)])) & 0xFFu; };
    return byte(EmitterProp::BulletOpacity) << 24 | byte(EmitterProp::BulletRed) << 16 |
           byte(EmitterProp::BulletGreen) << 8 | byte(EmitterProp::BulletBlue);
}

// Gives a point in world space; makeShot turns it into the batch node's space.
eng::Vec2 BulletEmitter::spawnPoint(int globalRotation) const {
    eng::Vec2 at;
    BulletStage* battle = BulletStage::battle();
    eng::Node* plane = battle ? battle->getPlaneNode() : nullptr;
    // This kind starts from the plane instead of the emitter, and falls back to the emitter when
    // there is no plane.
    if (definition_->bulletKind == BulletKind::AtPlane && plane) {
        at = plane->getParent() ? plane->getParent()->convertToWorldSpace(plane->getPosition())
                                : plane->getPosition();
    } else {
        at = convertToWorldSpace(eng::Vec2());
    }
    // With LaunchAlongBullet each bullet has its own offset, which makeShot adds; otherwise the
    // whole shot shares this one.
    if (!definition_->hasFlag(EmitterFlag::LaunchAlongBullet)) {
        const int angle = definition_->hasFlag(EmitterFlag::FacePlayer)
                              ? globalRotation
                              : trunc(props_[prop(EmitterProp::LaunchAngle)]);
        at = at + Tools::angleSpeed2CoorSpeed(angle, trunc(props_[prop(EmitterProp::LaunchDistance)]));
    }
    return at;
}

void BulletEmitter::makeShot(int n, float speed) {
    const BulletEmitterM& d = *definition_;
    const uint32_t color = tint();
    const float scaleX = props_[prop(EmitterProp::BulletScaleX)];
    const float scaleY = props_[prop(EmitterProp::BulletScaleY)];
    // A laser shot is a single beam, whatever the bullet count. It is a child of the emitter and
    // moves with it, and the tag lets pause and resume find it.
    if (d.bulletKind == BulletKind::Laser || d.bulletKind == BulletKind::Laser2) {
        Laser* beam = Laser::create(this, showcase_, mainMenuHost_);
        if (!beam) return;
        beam->setVelocity(eng::Vec2(0.f, speed));
        beam->setScaleX(scaleX);
        beam->setScaleY(scaleY);
        tintProjectile(beam, color);
        beam->setRotation(kLaserRotation);
        beam->setBulletZ(bulletZ);
        addChild(beam, kLaserZ, kLaserTag);
        return;
    }

    const int g = trunc(Tools::getGlobalRotation(this));
    int aim = waveAim_;
    if (!d.hasFlag(EmitterFlag::AimOncePerWave)) {
        // An emitter that faces the player aims by its rotation in the world; the others use their
        // rotation relative to the parent.
        const float base = d.hasFlag(EmitterFlag::FacePlayer) ? static_cast<float>(g) : getRotation();
        aim = trunc(d.angle.apply(static_cast<float>(trunc(base))));
    }
    const float fan = d.spread.apply(static_cast<float>(trunc(props_[prop(EmitterProp::Spread)])));
    const eng::Vec2 spawn = spawnPoint(g);
    showEmitEffect(spawn, props_[prop(EmitterProp::LaunchAngle)]);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(d.bulletImage);
    // Dividing by n, not by n - 1, spreads a full circle evenly with no two bullets on one line: 4
    // bullets over 360 degrees are 90 apart.
    const float step = fan / static_cast<float>(n);
    // Centres the fan on the aim: 3 bullets over 90 degrees with aim 0 have a step of 30 and fly
    // at -30, 0 and 30.
    const float first = static_cast<float>(aim) - static_cast<float>(n - 1) * step / 2.f;
    const float s = scaleForBullets();
    const bool enemy = !isPlayerGroup();
    for (int k = 0; k < n; ++k) {
        const float a = remainder360(first + static_cast<float>(k) * step);
        const float r = -a * static_cast<float>(M_PI) / 180.f;
        eng::Vec2 direction(std::cos(r), std::sin(r));
        // Shortens the direction itself, so it acts on the velocity and also on the
        // LaunchAlongBullet distance below.
        if (enemy) direction = direction * kEnemySpeedFactor;
        if (!batchNode_) continue;
        Bullet* bullet =
            d.bulletKind == BulletKind::Missile
                ? static_cast<Bullet*>(SingletonT<MissilePoolManager>::getInstance()->getMissile())
                : SingletonT<BulletPoolManager>::getInstance()->getBullet();
        if (!bullet) continue;
        // Comes before all the setters below, because it resets speed, velocity, owner, colour and
        // opacity.
        bullet->initWith(frame, this);
        eng::Vec2 at = spawn;
        if (d.hasFlag(EmitterFlag::LaunchAlongBullet)) {
            at = at + direction * static_cast<float>(static_cast<unsigned>(
                                      std::max(trunc(props_[prop(EmitterProp::LaunchDistance)]), 0)));
        }
        bullet->setPosition(batchNode_->convertToNodeSpace(at));
        // Must be set before addChild: on entering the scene the bullet derives its direction from
        // the rotation.
        bullet->setRotation(a);
        bullet->setVelocity(direction * speed);
        bullet->setSpeed(speed);
        if (d.bulletKind == BulletKind::Missile) static_cast<Missile*>(bullet)->moveToTarget();
        bullet->setOwnerId(ownerId);
        bullet->setScale(s * scaleX, s * scaleY);
        tintProjectile(bullet, color);
        bullet->setBulletZ(bulletZ);
        batchNode_->addChild(bullet);
        bullet->scheduleUpdate();
        if (d.bulletKind == BulletKind::AimNearest) {
            // The lock needs the bullet's own position, so it comes after placing. It replaces the
            // fan angle; without a target the bullet flies on as fired.
            if (eng::Node* target = SingletonT<AttackManager>::getInstance()->getNearestTarget(bullet))
                bullet->setLockPoint(target->convertToWorldSpace(eng::Vec2()));
        }
        // Last, because some effects set a starting scale that the setScale above would overwrite.
        runMotionEffects(bullet);
    }
}

void BulletEmitter::runMotionEffects(eng::Node* bullet) const {
    const float sx = props_[prop(EmitterProp::BulletScaleX)];
    const float sy = props_[prop(EmitterProp::BulletScaleY)];
    // Effects add up in list order, and unknown numbers do nothing. They change the look and scale
    // but not the course, since the spinning ones leave velocity_ and the lock angle alone.
    for (int effect : definition_->motionEffects) {
        switch (effect) {
            case 0:
                bullet->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::TintTo::create(0.1f, 160, 160, 160), eng::DelayTime::create(0.1f),
                    eng::TintTo::create(0.1f, 255, 255, 255), eng::DelayTime::create(0.1f), nullptr)));
                break;
            case 1:
                bullet->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 360.f)));
                break;
            case 2:
                bullet->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::ScaleTo::create(0.3f, 2.f), eng::ScaleTo::create(0.3f, 0.5f), nullptr)));
                break;
            case 3:
                bullet->setScale(sx * 2.f, sy * 2.f);
                bullet->runAction(eng::ScaleTo::create(0.3f, sx, sy));
                break;
            case 4:
                bullet->setScale(0.f);
                bullet->runAction(eng::ScaleTo::create(0.3f, sx, sy));
                break;
            case 5:
                bullet->setScaleX(0.f);
                bullet->runAction(eng::ScaleTo::create(0.3f, sx, sy));
                break;
            case 6:
                // The fade does not remove the bullet; it flies on until its own end.
                bullet->runAction(eng::FadeOut::create(0.5f));
                break;
            case 7:
                bullet->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 720.f)));
                break;
            default:
                break;
        }
    }
}

void BulletEmitter::showEmitEffect(const eng::Vec2& position, float angle) {
    BulletStage* battle = BulletStage::battle();
    // An animation id of -1 means no muzzle clip. The clip is placed in the battle layer, so it
    // stays where the shot was fired when the emitter moves on.
    if (!battle || !definition_ || definition_->emitAniId == -1) return;
    eng::Node* layer = battle->getStageNode();
    AniPlayer* muzzle = AniPlayer::create(definition_->aniName, definition_->emitAniId, 0, true);
    if (!muzzle) return;
    if (muzzle->getCurrentPlayer()) muzzle->getCurrentPlayer()->setPlayState(1, true);
    muzzle->setPosition(layer->convertToNodeSpace(position));
    muzzle->setRotation(angle);
    layer->addChild(muzzle, kMuzzleZ);
    muzzle->setPlayOverFunction([muzzle] {
        muzzle->setPlayOverFunction(nullptr);
        // Held by the posted removal alone, so a muzzle whose play never ends costs nothing.
        muzzle->retain();
        removeLater(muzzle);
    });
}

// ---------------------------------------------------------------------------------------------
// Per frame

void BulletEmitter::update(float) {
    ++framesAlive_;
    // A lifetime below 1 means no time limit; such an emitter ends by its hit points or from
    // outside.
    if (lifetime_ >= 1 && framesAlive_ >= lifetime_) {
        expire();
        return;
    }
    // Turned before the script step, so that step works with this frame's heading.
    if (has(definition_, EmitterFlag::FacePlayer)) facePlayer();
    execute();
}

void BulletEmitter::expire() {
    // Telling the group or leaving the parent may drop the last reference while this method is
    // still running.
    retain();
    if (group_) group_->onEmitterDie(this);
    // Removing the batch node takes the bullets in flight with it, which is done only for a
    // showcase outside the main menu. Elsewhere they fly on after their emitter.
    if (showcase_ && !mainMenuHost_ && ownBatchNode_ && batchNode_) {
        batchNode_->removeFromParent();
        batchNode_ = nullptr;
    }
    removeFromParent();
    unscheduleUpdate();
    release();
}

void BulletEmitter::facePlayer() {
    BulletStage* battle = BulletStage::battle();
    eng::Node* planeNode = battle ? battle->getPlaneNode() : nullptr;
    if (!planeNode) return;
    const eng::Vec2 plane = planeNode->getPosition();
    const eng::Vec2 me = battle->getStageNode()->convertToNodeSpace(convertToWorldSpace(eng::Vec2()));
    const int a = trunc(std::atan2(plane.y - me.y, plane.x - me.x) * 57.29578f);
    // Turns the counterclockwise angle into a clockwise one from 0 to 359: a plane straight below
    // is at -90, and 360 + 90 leaves 90.
    Tools::setGlobalRotation(this, static_cast<float>((360 - a) % 360));
}

// ---------------------------------------------------------------------------------------------
// Properties

float BulletEmitter::getProp(int group, int p) {
    switch (static_cast<EmitterProp>(p)) {
        case EmitterProp::ScriptTick:
            return static_cast<float>(getScriptTick(group));
        case EmitterProp::PosX:
            return getPositionX();
        case EmitterProp::PosY:
            return getPositionY();
        case EmitterProp::LifeOrHp:
            // Reading gives the hit points, while setProp with the same id sets the lifetime.
            return static_cast<float>(hp_);
        case EmitterProp::Animation:
            return 0.f;
        case EmitterProp::GroupVarA:
            return group_ ? static_cast<float>(group_->getVarA()) : 0.f;
        case EmitterProp::GroupVarB:
            return group_ ? static_cast<float>(group_->getVarB()) : 0.f;
        case EmitterProp::HpPerMille:
            // The guard avoids a division by zero for emitters without hit points. 300 of 1200
            // gives 250.
            return maxHp_ > 0 ? static_cast<float>(hp_) / static_cast<float>(maxHp_) * 1000.f : 0.f;
        default:
            break;
    }
    // Ids outside the stored range read as 0, so a script's unknown number does not reach the
    // array.
    if (p < prop(EmitterProp::LaunchDistance) || p > prop(EmitterProp::BulletOpacity)) return 0.f;
    return props_[static_cast<size_t>(p)];
}

void BulletEmitter::setProp(int group, int p, float value, const eng::Vec2&) {
    switch (static_cast<EmitterProp>(p)) {
        case EmitterProp::ScriptTick:
            setScriptTick(group, value);
            return;
        case EmitterProp::PosX:
            // Through the emitter's own setter, which also refreshes worldPos_.
            setPosition(eng::Vec2(value, getPositionY()));
            return;
        case EmitterProp::PosY:
            setPosition(eng::Vec2(getPositionX(), value));
            return;
        case EmitterProp::LifeOrHp:
            // Counted from activation, not from now: 100 set at frame 80 leaves 20 frames, set at
            // frame 120 it ends the emitter at its next update.
            lifetime_ = trunc(value);
            return;
        case EmitterProp::LaunchDistance:
        case EmitterProp::BulletsPerShot:
            props_[static_cast<size_t>(p)] = static_cast<float>(std::max(trunc(value), 0));
            return;
        case EmitterProp::Angle:
            props_[static_cast<size_t>(p)] = value;
            // The property keeps the value without the offset, so a script reads back what it
            // wrote.
            eng::Node::setRotation(value + static_cast<float>(angleOffset_));
            return;
        case EmitterProp::WaveCount:
        case EmitterProp::WaveInterval:
            props_[static_cast<size_t>(p)] = static_cast<float>(trunc(value));
            // The pending wave is dropped and armed anew, so a new interval counts from this
            // moment and a raised or endless count revives a finished cycle.
            disarm(NextWave);
            if (definition_) restartOneWave();
            return;
        case EmitterProp::ShotsPerWave:
        case EmitterProp::ShotInterval:
        case EmitterProp::BulletLife:
            props_[static_cast<size_t>(p)] = static_cast<float>(trunc(value));
            return;
        case EmitterProp::PausePlane: {
            props_[static_cast<size_t>(p)] = static_cast<float>(trunc(value));
            eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
            // Exactly 1 pauses the plane and clears the bullets of both sides; any other value
            // resumes it.
            if (trunc(value) == 1) {
                events->dispatchCustomEvent("scriptPausePlane");
                AttackManager* registry = SingletonT<AttackManager>::getInstance();
                registry->clearEnemyBullets(false);
                registry->clearPlayerBullets();
            } else {
                events->dispatchCustomEvent("scriptResumePlane");
            }
            return;
        }
        case EmitterProp::BulletRed:
        case EmitterProp::BulletGreen:
        case EmitterProp::BulletBlue:
        case EmitterProp::BulletOpacity:
            // Only the low byte is kept, so 300 becomes 44.
            props_[static_cast<size_t>(p)] = static_cast<float>(trunc(value) & 0xFF);
            return;
        case EmitterProp::Animation: {
            if (!clip_) return;
            const int e = trunc(value);
            // The first decimal names a second action, one higher than the digit: 4.5 sets action
            // 4, then action 6.
            const int digit = trunc((value - static_cast<float>(e)) * 10.f);
            BaseAniPlayer* inner = clip_->getCurrentPlayer();
            // Read before the action changes, since the visibility test below compares the new
            // state with the old one.
            const bool showing = !inner || inner->getActionID() != -1;
            if (digit >= 1) {
                clip_->setActionID(e, false, 0);
                clip_->setActionID(digit + 1, true, 0);
            } else {
                clip_->setActionID(e, true, 0);
            }
            // Acts only on a change: -1 hides a clip that was showing, and another id shows one
            // that was not.
            if ((e == -1) == showing) clip_->setVisible(e != -1);
            return;
        }
        case EmitterProp::GroupVarA:
            if (group_) group_->setVarA(trunc(value));
            return;
        case EmitterProp::GroupVarB:
            if (group_) group_->setVarB(trunc(value));
            return;
        case EmitterProp::HpPerMille:
            return;
        default:
            break;
    }
    // The remaining stored ids keep their fraction; 18 and 19 cannot be written.
    if (p < prop(EmitterProp::LaunchDistance) || p > prop(EmitterProp::BulletOpacity) || p == 18 || p == 19)
        return;
    props_[static_cast<size_t>(p)] = value;
}

// ---------------------------------------------------------------------------------------------
// Hit points, shapes and damage

void BulletEmitter::addHpByPercent(int percent) {
    if (maxHp_ <= 0) return;
    // Worked out in double and clamped, because the sum may leave the range of int: 2000000000
    // grown by 50 percent becomes 2147483647. The hit points are filled up to the new maximum.
    const double grown = static_cast<double>(maxHp_) + percent * 0.01 * static_cast<double>(maxHp_);
    maxHp_ = hp_ = static_cast<int>(std::clamp(grown, -2147483648.0, 2147483647.0));
}

void BulletEmitter::getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) {
    // Without a clip the shape stays as the caller made it, so callers test clip_ or the vertex
    // count.
    if (!clip_) return;
    // Holds half the group's scale, as SetAsBox wants half sizes: at scale 1.5 a body 80 wide gets
    // 60 on each side. The attack shape leaves the scale out and gets 40.
    const float s = (group_ ? group_->getScale() : 1.f) / 2.f;
    eng::Rect box;
    float hw = 0.f, hh = 0.f;
    switch (kind) {
        case ShapeKind::Attack:
            box = clip_->getAttackBox();
            hw = box.size.width / 2.f;
            hh = box.size.height / 2.f;
            break;
        case ShapeKind::Body:
        case ShapeKind::Near:
            // The near shape is the attack box, but at the group's scale.
            box = kind == ShapeKind::Body ? clip_->getCollisionBox() : clip_->getAttackBox();
            hw = box.size.width * s;
            hh = box.size.height * s;
            break;
        case ShapeKind::PickupBox: {
            BulletStage* battle = BulletStage::battle();
            hw = hh = battle && battle->isPlaneDashing() ? 20.f : 10.f;
            box = eng::Rect(-hw, -hh, 2.f * hw, 2.f * hh);
            break;
        }
        default:
            return;
    }
    const eng::Vec2 centre(box.origin.x + box.size.width / 2.f, box.origin.y + box.size.height / 2.f);
    // A box of negative size would turn the corners the wrong way round, so the half sizes stop at
    // 0.
    shape.SetAsBox(std::max(hw, 0.f), std::max(hh, 0.f), b2Vec2(centre.x, centre.y), 0.f);
    shape.m_radius = kShapeRadius;
    transform = transformAt(worldPos_, Tools::getGlobalRotation(clip_));
}

void BulletEmitter::getAABB(int kind, b2AABB& box) {
    float hw = 0.f, hh = 0.f;
    if (kind == ShapeKind::PickupBox) {
        // The larger, dashing size of the pickup box, so this bound covers both.
        hw = hh = 20.f;
    } else if (clip_ && (kind == ShapeKind::Attack || kind == ShapeKind::Body || kind == ShapeKind::Near)) {
        const float s = (group_ ? group_->getScale() : 1.f) / 2.f;
        const eng::Rect r = kind == ShapeKind::Body ? clip_->getCollisionBox() : clip_->getAttackBox();
        hw = kind == ShapeKind::Attack ? r.size.width / 2.f : r.size.width * s;
        hh = kind == ShapeKind::Attack ? r.size.height / 2.f : r.size.height * s;
    } else {
        return;
    }
    box.lowerBound.Set(worldPos_.x - hw, worldPos_.y - hh);
    box.upperBound.Set(worldPos_.x + hw, worldPos_.y + hh);
}

bool BulletEmitter::canBeAttackBy() const {
    // Only emitters that live by hit points can be hit; those with a lifetime in frames cannot.
    return !hasDie() && active_ && definition_ && definition_->life < 1;
}

bool BulletEmitter::checkAABB(const b2AABB& box) {
    if (!clip_) return false;
    b2AABB body;
    getAABB(ShapeKind::Body, body);
    return b2TestOverlap(body, box);
}

bool BulletEmitter::hasDie() const {
    // An emitter that has left the scene counts as dead, whatever hit points it has left.
    return !isRunning() || hp_ < 1;
}

int BulletEmitter::getAttack() const {
    return definition_ ? definition_->attack : 0;
}

// Only asks whether the shapes touch; checkAttack makes the same test and also deals the damage.
bool BulletEmitter::touchesBody(const b2PolygonShape& shape, const b2Transform& transform) {
    if (!clip_ || shape.m_count == 0) return false;
    b2PolygonShape body = emptyCollisionShape();
    b2Transform at;
    getShapeAndTrans(ShapeKind::Body, body, at);
    b2Manifold m;
    b2CollidePolygons(&m, &body, at, &shape, transform);
    return m.pointCount > 0;
}

bool BulletEmitter::checkAttack(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                                bool nearAllowed) {
    if (!clip_ || !attacker || shape.m_count == 0) return false;
    b2PolygonShape body = emptyCollisionShape();
    b2Transform at;
    getShapeAndTrans(ShapeKind::Body, body, at);
    b2Manifold m;
    b2CollidePolygons(&m, &body, at, &shape, transform);
    if (m.pointCount > 0) {
        const eng::Vec2 point = contactPoint(m, at, body.m_radius, transform, shape.m_radius);
        // Damage comes first: the callback on the next line can end the attacker, and a bullet
        // goes back to its pool there.
        attackBy(attacker, false);
        attacker->onAttackedTarget(group_, point);
        return true;
    }
    // A near miss counts once per attacker, until its next shot clears the mark, and only when the
    // body was not hit. The result stays false, so the attacker flies on.
    if (!nearAllowed || attacker->hasNearAttacked()) return false;
    b2PolygonShape nearShape = emptyCollisionShape();
    getShapeAndTrans(ShapeKind::Near, nearShape, at);
    b2CollidePolygons(&m, &nearShape, at, &shape, transform);
    if (m.pointCount > 0) {
        attacker->setNearAttacked(true);
        if (group_)
            group_->onEmitterNearAttack(this,
                                        contactPoint(m, at, nearShape.m_radius, transform, shape.m_radius));
    }
    return false;
}

bool BulletEmitter::attackBy(Attacker* attacker, bool bomb) {
    // A dead emitter takes no more damage, so its group is not told of the death twice.
    if (hasDie()) return true;
    float damage = 0.f;
    if (bomb)
        damage = static_cast<float>(group_ ? group_->getBombCostHp(this) : maxHp_) * 0.15f + 15000.f;
    else if (attacker)
        damage = static_cast<float>(attacker->getAttack());
    hp_ = std::max(hp_ - trunc(damage), 0);
    // On the player's side a single hit ends the emitter, whatever hit points are left.
    if (isPlayerGroup()) {
        if (group_) group_->onEmitterDie(this);
        return true;
    }
    // The group hears of the killing hit too, before it is told of the death.
    if (group_) group_->onEmitterHurtBy(this, hp_, maxHp_, damage);
    if (hp_ > 0) {
        flashClip();
        return false;
    }
    if (group_) group_->onEmitterDie(this);
    return true;
}

void BulletEmitter::flashClip() {
    // There is one flash action per emitter, so it must not run again before it has finished; hits
    // in between do not restart it.
    if (flashing_ || !clip_ || !flash_) return;
    flashing_ = true;
    clip_->runAction(flash_);
}

void BulletEmitter::showDieEffect() {
    if (!definition_) return;
    if (BulletStage* battle = BulletStage::battle()) {
        // worldPos_ is already in the battle layer's space, so it is passed on unconverted.
        for (int index : definition_->dieEffects)
            battle->addEmitterEffect(index, worldPos_, isPlayerGroup(), kDieEffectZ, angleOffset_, ownerId,
                                     extraAttack, 1.f);
    }
    // Outside the battle check, so the sound also plays where no effects can be shown.
    showDieSound();
}

void BulletEmitter::showDieSound() {
    if (definition_ && !definition_->dieSound.empty())
        SingletonT<SoundPlayer>::getInstance()->playSound(definition_->dieSound, false, 1.f);
}

}  // namespace zelmo
