/*
 * Drives an enemy's charge at the plane and its reactions to hits, death and drops. A hit on a
 * monster whose object id has its charge flag set reaches doLogic, which marks the charge busy and
 * runs a jump to the plane followed by a move back. The action sequence is built up front with
 * zero durations and filled with the current positions before each run.
 */
#include "battle/Monster.h"

#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "battle/PlayerM.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

constexpr int kModeOnce = 1;
constexpr int kModeRepeat = 2;

}  // namespace

// --- charge ---------------------------------------------------------------------------------------

ImpactBehavior::ImpactBehavior(Monster* monster) : monster_(monster) {
    const EnemyStageProps& props = monster->getStageProps();
    // Without the data manager record_ stays null, and doLogic and moveToPlayer then return at
    // once.
    if (SingletonT<RunDataManager>::hasInstance())
        record_ =
            SingletonT<RunDataManager>::getInstance()->getImpactData()->getImapctByIndex(props.impactRow);
    mode_ = props.chargeMode;
    if (record_ && (mode_ == kModeOnce || mode_ == kModeRepeat)) {
        charge_ = makeCharge();
        // This reference, given back in the destructor, keeps the sequence between runs; the jump
        // and back pointers are parts of it and rely on it too.
        charge_.whole->retain();
    }
}

ImpactBehavior::~ImpactBehavior() {
    // The scheduled repeat captures this, so it has to go before the object does.
    if (eng::Director::hasInstance())
        eng::Director::getInstance()->getScheduler()->unschedule(kRepeatKey, this);
    if (charge_.whole) charge_.whole->release();
}

ImpactBehavior::Charge ImpactBehavior::makeCharge() {
    Charge c;
    c.jump = eng::JumpTo::create(0.f, eng::Vec2(), 0.f, 1);
    c.back = eng::MoveTo::create(0.f, eng::Vec2());
    eng::FiniteTimeAction* jump = eng::EaseSineIn::create(c.jump);
    if (mode_ == kModeOnce)
        c.whole =
            eng::Sequence::create(jump, c.back, eng::CallFunc::create([this] { busy_ = false; }), nullptr);
    else
        c.whole = eng::Sequence::create(jump, c.back, nullptr);
    return c;
}

void ImpactBehavior::doLogic() {
    if (busy_ || !record_) return;
    busy_ = true;
    if (mode_ == kModeOnce) {
        moveToPlayer();
    } else if (mode_ == kModeRepeat) {
        // Busy for good: later hits start nothing new.
        moveToPlayer();
        eng::Director::getInstance()->getScheduler()->schedule([this](float) { moveToPlayer(); }, this,
                                                               (*record_)[2], false, kRepeatKey);
    }
}

void ImpactBehavior::moveToPlayer() {
    GameLayer* layer = GameLayer::getCurrent();
    Player* plane = layer ? layer->getPlayer() : nullptr;
    if (!plane || !record_) return;
    const ImpactData& r = *record_;
    // The kept one runs unless it is still under way (only a repeat comes that soon).
    const bool running = !charge_.whole || charge_.whole->getReferenceCount() > 1;
    // A count above 1 means something besides the constructor's reference holds the sequence, so
    // refilling it would alter a charge in flight.
    const Charge c = running ? makeCharge() : charge_;
    c.jump->initToPosition(r[0], plane->getPosition(), r[4], 1);
    c.back->initToPosition(r[1], monster_->getPosition());
    // The parts have just been given new durations, and the sequence has to take them up before it
    // runs.
    c.whole->refreshDuration();
    monster_->runAction(c.whole);
}

// --- monster --------------------------------------------------------------------------------------

Monster::Monster(const BulletEmitterGroupM* definition, int objectId)
    : Enemy(definition, objectId), impact_(std::make_unique<ImpactBehavior>(this)) {}

Monster::~Monster() = default;

void Monster::onEnter() {
    Enemy::onEnter();
    ownEmitterBullets();
}

void Monster::setPosition3D(const eng::Vec3& position) {
    setPosition(eng::Vec2(position.x, position.y));
}

void Monster::onEmitterHurtBy(BulletEmitter*, int, int, float damage) {
    const int id = getObjectId();
    const GameData* d = SingletonT<GameData>::getInstance();
    if (id >= 0 && id < GameData::kChargeFlagCount && d->chargeFlags[static_cast<size_t>(id)] != 0)
        impact_->doLogic();
    showDamageNumber(getPosition(), damage, 1.f);
}

void Monster::onDie() {
    Enemy::onDie();
    GameData* d = SingletonT<GameData>::getInstance();
    // diedPlaneId is not just set at death: Player writes it at battle start and whenever a fire
    // level is applied.
    d->setCurTempScore(d->getAddScoreBySkill(SingletonT<PlayerM>::getInstance()->diedPlaneId, kKillScore));
}

void Monster::doDropLogic() {
    Enemy::doDropLogic();
    onDropEffectReady();
}

}  // namespace zelmo
