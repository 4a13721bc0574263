/*
 * Runs a boss from its entry to its last explosion: the health bar in the battle form, timed
 * pick-ups, the end of the timed challenge and a slow-motion death. onEnter() builds the bars and
 * picks a drop plan by battle mode, then starts one timer that serves both the drops and the
 * time-up check. Hits on the main emitter reach the bar through onEmitterHurtBy(). The boss ends
 * either in takeTimeUp() or in onDie(), whose delayed steps lead through createDeadEffect() and
 * doDropLogic() to onDropEffectReady().
 */
#include "battle/Boss.h"

#include <cstdlib>
#include <string>

#include "battle/BattleMode.h"
#include "battle/BuffItem.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "common/BattleTrace.h"
#include "data/GameData.h"
#include "data/HLProgressTimer.h"
#include "data/RunDataManager.h"
#include "data/VipBuff.h"
#include "data/ZelmoTools.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/FrameBasedAction.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Spine.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

GameData* data() {
    return SingletonT<GameData>::getInstance();
}
AttackManager* attacks() {
    return SingletonT<AttackManager>::getInstance();
}
BattleMode mode() {
    return static_cast<BattleMode>(data()->battleMode);
}

constexpr const char* kBarControl = "or4";
constexpr const char* kBattleForm = "battle";
constexpr int kEnemyScoreTable = 37;
constexpr float kTimeUpDelay = 2.f;
constexpr int kFlyOffFrames = 80;
constexpr float kFlyOffStep = 15.f;
// 0.05 seconds a frame is 20 frames a second, so the slow motion begins at a third of kNormalRate.
constexpr float kSlowInterval = 0.05f;
constexpr float kSlowRateStep = 20.f;
constexpr float kNormalRate = 60.f;

constexpr Enemy::ShatterSpread kBossShatter{100, 300, 1.f, 0.6f, 0.2f};

const char* const kBurstParticles[] = {"particles/baozhalizi_l.plist", "particles/baozha_s1.plist",
                                       "particles/baozha_s2.plist",    "particles/baozha_s3.plist",
                                       "particles/baozha_s4.plist",    "particles/baozhaguangquan2.plist",
                                       "particles/baozha_l.plist"};

// The image index after `index`: 1, 2, 3, 4, then 0 again.
int nextIndex(int index) {
    // BossHpBar::init() adds 2 to the index for the file name, so the cycle runs from
    // img/boss2.png (index 0) to img/boss6.png (index 4).
    return index >= 4 ? 0 : index + 1;
}

// The share of the current segment still standing, in percent; a segment is at least 1 point.
float segmentPercent(int hp, int total, int bars) {
    const int segment = std::max(1, total / std::max(1, bars));
    // With 1000 points in 4 bars a segment is 250: 600 points give (100 + 1) / 250, or 40.4
    // percent. At 500 points the bar is down to 0.4 percent, and at 499 it jumps back to 100 for
    // the next segment. The added 1 is what lets the top of a segment reach 100.
    return static_cast<float>(hp % segment + 1) / static_cast<float>(segment) * 100.f;
}

}  // namespace

// --- bar ------------------------------------------------------------------------------------------

BossHpBar* BossHpBar::create(int hp, int /*barCount*/, int imageIndex) {
    auto* bar = new (std::nothrow) BossHpBar(hp, imageIndex);
    if (!bar) return nullptr;
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    // The new bar belongs to the autorelease pool, so a caller must retain it or add it to a
    // parent to keep it; setBar() does the former.
    bar->autorelease();
    return bar;
}

bool BossHpBar::init() {
    if (!eng::Node::init()) return false;
    const std::string file = "img/boss" + std::to_string(imageIndex_ + 2) + ".png";
    progress_ = HLProgressTimer::create(eng::Sprite::create(file));
    // A bar without its timer is refused here, which is why setPercentage() and getPercentage()
    // can use progress_ without a check.
    if (!progress_) return false;
    progress_->setPercentage(100.f);
    addChild(progress_);
    return true;
}

void BossHpBar::setPercentage(float percent) {
    progress_->setPercentage(percent);
}

float BossHpBar::getPercentage() const {
    return progress_->getPercentage();
}

// --- boss -----------------------------------------------------------------------------------------

Boss::Boss(const BulletEmitterGroupM* definition, int objectId) : Enemy(definition, objectId) {}

Boss::~Boss() {
    // Each slot owns one reference besides the one its parent node holds, and so does deathClip_
    // once onDie() has filled it.
    setBar(currentBar_, nullptr);
    setBar(nextBar_, nullptr);
    if (deathClip_) deathClip_->release();
}

void Boss::setBar(BossHpBar*& slot, BossHpBar* bar) {
    // The new bar is retained before the old one is released, so passing the bar that the slot
    // already holds cannot destroy it on the way.
    if (bar) bar->retain();
    if (slot) slot->release();
    slot = bar;
}

void Boss::onEnter() {
    Enemy::onEnter();
    ownEmitterBullets();
    const int bars = std::max(1, getStageProps().barCount);
    auto* form = SingletonT<UIManager>::getInstance()->getFormByName<UICustomBase>(kBattleForm);
    // The form can be closed while the boss lives, so only a weak reference is kept, and each
    // later use looks it up again and accepts null.
    battleForm_ = form ? form->getWeakRef() : UIWeakRef();
    if (UIBase* holder = form ? form->findChildByName(kBattleForm, kBarControl) : nullptr) {
        holder->setVisible(true);
        // The challenge keeps two bars, the current one and the one that will replace it; the
        // other modes refill a single bar for each segment. If the form or its control is not
        // found, no bar is made and currentBar_ stays as it was, so later code tests it for null.
        if (mode() == BattleMode::Challenge) {
            setBar(currentBar_, BossHpBar::create(kChallengeBarHp, bars, 0));
            setBar(nextBar_, BossHpBar::create(kChallengeBarHp, bars, nextImageIndex_));
            if (nextBar_) holder->addChild(nextBar_, kNextBarZ);
        } else {
            setBar(currentBar_,
                   BossHpBar::create(getMainEmitter() ? getMainEmitter()->getMaxHp() : 0, bars, 0));
        }
        if (currentBar_) {
            holder->addChild(currentBar_, kCurrentBarZ);
            battle_trace::line("boss bar " + std::to_string(getObjectId()) + " shown");
        }
    }
    switch (mode()) {
        case BattleMode::Challenge:
            dropPlan_ = DropPlan::TopPowerUps;
            break;
        case BattleMode::Boss:
            dropPlan_ = DropPlan::BossLevel;
            break;
        case BattleMode::Normal:
            // Level indexes 6, 12 and 18 get timed drops; level 7 leaves a remainder of 1 and gets
            // none.
            dropPlan_ = SingletonT<DungeonManager>::getInstance()->normalLevelIndex % 6 == 0
                            ? DropPlan::StoryEverySixth
                            : DropPlan::None;
            break;
        default:
            dropPlan_ = DropPlan::None;
            break;
    }
    // The tick runs once a second whatever the plan, even for DropPlan::None, because it is also
    // what notices that the time is up.
    schedule([this](float dt) { updateDropBuff(dt); }, 1.f, kDropTickKey);
    dropTickRunning_ = true;
}

void Boss::onExit() {
    Enemy::onExit();
    stopDropTick();
}

void Boss::stopDropTick() {
    // The timer goes by its own key, so other timers on this node, such as the slow motion of
    // onDie(), are left running.
    unschedule(kDropTickKey);
    dropTickRunning_ = false;
}

void Boss::hideBar() {
    auto* form = dynamic_cast<UICustomBase*>(battleForm_.get());
    if (UIBase* holder = form ? form->findChildByName(kBattleForm, kBarControl) : nullptr)
        holder->setVisible(false);
}

int Boss::getBombCostHp(BulletEmitter* emitter) {
    if (!emitter) return 0;
    const int bonus = data()->getVipBuffAddValue(VipBuff::BombDamage);
    const double factor = bonus != 0 ? 1.0 + bonus / 100.0 : 1.0;
    // The quarter is an integer division made before the bonus is applied: 1003 points give 250,
    // and a bonus of 50 percent makes that 375. The result is cut to a whole number.
    return static_cast<int>(factor * static_cast<double>(emitter->getMaxHp() / 4));
}

// --- hits -----------------------------------------------------------------------------------------

void Boss::onEmitterHurtBy(BulletEmitter* emitter, int hp, int maxHp, float damage) {
    // Hits on the boss's other emitters neither move the bar nor show a number here.
    if (!emitter || emitter != getMainEmitter()) return;
    const int bars = std::max(1, getStageProps().barCount);
    if (currentBar_) {
        if (mode() == BattleMode::Challenge) {
            // The segment is cut from the fixed kChallengeBarHp and not from the emitter's
            // maximum, which the other modes use.
            const float percent = segmentPercent(hp, kChallengeBarHp, bars);
            currentBar_->setPercentage(percent);
            if (percent <= kBarReplacePercent) {
                currentBar_->removeFromParent();
                // The next bar moves up into the current slot, and for a moment both slots hold a
                // reference to it. Filling nextBar_ afterwards releases only the second one. The
                // old bar has to leave its parent first, since releasing the slot alone would keep
                // it on screen.
                setBar(currentBar_, nextBar_);
                if (currentBar_) currentBar_->setLocalZOrder(kCurrentBarZ);
                nextImageIndex_ = nextIndex(nextImageIndex_);
                setBar(nextBar_, BossHpBar::create(kChallengeBarHp, bars, nextImageIndex_));
                auto* form = dynamic_cast<UICustomBase*>(battleForm_.get());
                if (UIBase* holder = form ? form->findChildByName(kBattleForm, kBarControl) : nullptr;
                    holder && nextBar_)
                    holder->addChild(nextBar_, kNextBarZ);
                // Each bar used up counts as a fixed amount; takeTimeUp() adds the share of the
                // bar that is still open at the end.
                data()->challengeHurt += kBarScore;
            }
        } else {
            currentBar_->setPercentage(segmentPercent(hp, maxHp, bars));
        }
    }
    const AniPlayer* clip = emitter->getClip();
    const eng::Rect box = clip ? clip->getCollisionBox() : eng::Rect();
    const int hw = Tools::truncate(box.size.width / 2.f);
    const int hh = Tools::truncate(box.size.height / 2.f);
    // A clip that is missing or less than 2 units wide or high gives a half size of 0, and the
    // remainder below would then divide by zero. The bar has already been updated by this point,
    // so only the number is left out.
    if (hw < 1 || hh < 1) {
        ENG_LOGI("=====");
        return;
    }
    // The number appears at a random point of a box centred on the boss. For a box 80 wide, hw is
    // 40, rx runs from 0 to 79, and the offset from the boss from -40 to 39.
    const int rx = std::rand() % (2 * hw);
    const int ry = std::rand() % (2 * hh);
    showDamageNumber(getPosition() - eng::Vec2(float(hw), float(hh)) + eng::Vec2(float(rx), float(ry)),
                     damage, 1.5f);
}

// --- timed drops and the challenge's end ------------------------------------------------------------

void Boss::updateDropBuff(float) {
    // Ticks are counted before the countdown starts too, so the first drop comes on the next
    // multiple of 5 and not necessarily 5 seconds after the start.
    ++dropTicks_;
    GameLayer* layer = GameLayer::getCurrent();
    if (!layer) return;
    // The time-up check comes before the five-tick filter, so it is made on every tick that finds
    // a battle layer.
    if (layer->timeUp) {
        takeTimeUp();
        return;
    }
    if (dropTicks_ % 5 != 0 || !layer->countdownStarted) return;
    Tools::initRandomSeed();
    dropTimed();
}

void Boss::dropTimed() {
    switch (dropPlan_) {
        case DropPlan::BossLevel:
        case DropPlan::StoryEverySixth:
            if (Tools::canHappen(80, 100)) {
                // The second draw is made only when the first fails, so a plane has about 20
                // percent of the remaining 20, or 4 percent in all, and about 16 percent of the
                // drops bring nothing. A negative number from drawOtherPlane() also means no drop.
                dropPickup(static_cast<int>(BuffType::PowerUp), 0, getPosition(), kTimedDropZ);
            } else if (Tools::canHappen(20, 100)) {
                if (const int plane = drawOtherPlane(); plane >= 0)
                    dropPickup(static_cast<int>(BuffType::Plane), plane, getPosition(), kTimedDropZ);
            }
            break;
        case DropPlan::TopPowerUps: {
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            const int w = static_cast<int>(win.width);
            const int h = static_cast<int>(win.height);
            // This gives 0, 1 or 2 pick-ups. In a window of 640 by 960, x falls between 101 and
            // 540 and y between 561 and 760, in the upper part of the screen.
            const int count = std::rand() % 3;
            for (int i = 0; i < count; ++i) {
                // A window 200 wide or less has no band to draw from: the middle then.
                const int x = w > 200 ? w - (std::rand() % (w - 200) + 100) : w / 2;
                const int y = h - (std::rand() % 200 + 200);
                dropPickup(static_cast<int>(BuffType::PowerUp), 0, eng::Vec2(float(x), float(y)),
                           kTimedDropZ);
            }
            break;
        }
        case DropPlan::None:
            break;
    }
}

void Boss::takeTimeUp() {
    tookTimeUp_ = true;
    // The boss leaves both attack lists first, so it stops taking part in hits while it waits and
    // flies off.
    AttackManager::tryRemoveAttacker(this);
    AttackManager::tryRemoveAttackable(this);
    pauseAllBulletEmitter();
    unscheduleUpdate();
    // Running actions are stopped before the fly-off is started; the other way round, this call
    // would remove the fly-off as well.
    stopAllActions();
    // The bar still open counts for its lost part, 10 points for each percent: with 35 percent
    // left, 650 is added.
    if (currentBar_) data()->challengeHurt += Tools::truncate((100.f - currentBar_->getPercentage()) * 10.f);
    GameData* d = data();
    // When the run is over the battle ends at once and the flag is used up. Otherwise the boss
    // waits, flies off, and only then is the victory shown.
    if (d->challengeRunOver) {
        if (GameLayer* layer = GameLayer::getCurrent()) layer->gameEnd(true);
        d->challengeRunOver = false;
    } else {
        // The callback runs seconds later and uses this object, so it first asks the watcher
        // whether the boss still exists.
        const SelfWatcher::Weak alive = alive_.watch();
        runAction(eng::Sequence::create(eng::DelayTime::create(kTimeUpDelay),
                                        DynamicMoveBy::create(kFlyOffFrames, eng::Vec2(0.f, kFlyOffStep)),
                                        eng::CallFunc::create([this, alive] {
                                            if (!SelfWatcher::isAlive(alive)) return;
                                            hideBar();
                                            if (GameLayer* layer = GameLayer::getCurrent())
                                                layer->showVictory();
                                        }),
                                        nullptr));
    }
    // layer->timeUp is not cleared here, so another tick would come back into this method, add the
    // score again and start a second fly-off.
    stopDropTick();
}

// --- death ----------------------------------------------------------------------------------------

void Boss::showBossBombAndThrowCoinEffect(const eng::Rect& area) {
    GameLayer* layer = GameLayer::getCurrent();
    if (!layer) return;
    // One random point is drawn for the whole burst, so all its particle effects start from the
    // same place.
    const eng::Vec2 point = Tools::getRandomPosInRect(area);
    for (const char* file : kBurstParticles) layer->addParticleEffect(file, point);
}

void Boss::onDie() {
    // The group paused its node at the main emitter's death; the boss's own death runs on it.
    resume();
    hideBar();
    stopDropTick();
    GameData* d = data();
    ++d->bossKillCount;
    battle_trace::line("boss dies " + std::to_string(getObjectId()));
    AttackManager::tryRemoveAttacker(this);
    attacks()->clearEmitterBullets(getObjectId());
    attacks()->clearSingleEmitter();
    BulletEmitter* main = getMainEmitter();
    AniPlayer* clip = main ? main->getClip() : nullptr;
    explosionArea_ = clip ? clip->getCollisionBox() : eng::Rect();
    // The collision box is relative to the clip, and adding the clip's world origin makes it a
    // world area. It is worked out now and copied into the burst callbacks, which therefore don't
    // need the boss.
    if (clip) explosionArea_.origin += clip->convertToWorldSpace(eng::Vec2::ZERO);
    deathScale_ = main ? main->getScale() : 1.f;
    // The clip is used again after kDeathSeconds, so it needs a reference of its own. Retaining
    // before the release also covers the case where deathClip_ already holds the same clip.
    if (clip) clip->retain();
    if (deathClip_) deathClip_->release();
    deathClip_ = clip;
    GameLayer* layer = GameLayer::getCurrent();
    if (layer) {
        layer->setShakeScreen(20, 5);
        const eng::Rect area = explosionArea_;
        // The bursts run on the layer, 20 frames apart, after 10, 30, 50 frames and so on, so they
        // don't end with the boss's own actions.
        for (int k = 0; k < kBursts; ++k)
            layer->runAction(eng::Sequence::create(
                FrameDelay::create(10 + 20 * k),
                eng::CallFunc::create([area] { showBossBombAndThrowCoinEffect(area); }), nullptr));
    }
    eng::Director::getInstance()->setAnimationInterval(kSlowInterval);
    schedule([this](float dt) { changeFrame(dt); }, 1.f, kSlowMotionKey);
    pauseAllBulletEmitter();
    // This stops only the per-frame update; the slow-motion timer scheduled above has its own key
    // and goes on.
    unscheduleUpdate();
    stopAllActions();
    // The death sequence must come after stopAllActions(), which would otherwise remove it, and
    // then neither the shatter effect nor the drops would follow.
    runAction(eng::Sequence::create(eng::DelayTime::create(kDeathSeconds), eng::CallFunc::create([this] {
                                        createDeadEffect(deathClip_, deathScale_);
                                        doDropLogic();
                                    }),
                                    nullptr));
    // The score is credited at once and doesn't wait for the delayed effects.
    addKillScore();
}

void Boss::changeFrame(float) {
    // Each tick applies the present rate and then raises it by 20. A rate of 40 is followed by 60,
    // which is still applied; the next tick finds 80 and ends the timer, leaving the director at
    // 60 frames a second.
    if (slowRate_ > kNormalRate) {
        unschedule(kSlowMotionKey);
        return;
    }
    eng::Director::getInstance()->setAnimationInterval(1.f / slowRate_);
    slowRate_ += kSlowRateStep;
}

void Boss::addKillScore() {
    const int groupId = getDefinition() ? getDefinition()->index : -1;
    auto* scores = SingletonT<RunDataManager>::getInstance()->getTable<RDEnemyDieScoreIDData>();
    const int rows = SingletonT<EditorDataManager>::getInstance()->getDataCountByType(kEnemyScoreTable);
    for (int row = 0; row < rows; ++row) {
        // The score is looked up by the definition's index, and the first matching row counts.
        // Without a match the run's score is left alone.
        if (scores->getEnemyID(row) != groupId) continue;
        GameData* d = data();
        d->setCurTempScore(d->getAddScoreBySkill(d->battlePlane, scores->getDieScore(row)));
        return;
    }
}

void Boss::createDeadEffect(AniPlayer* animation, float scale) {
    shatter(animation, scale, kBossShatter);
}

void Boss::doDropLogic() {
    Enemy::doDropLogic();
    // The last blast waits kFinalFrames after the base class's drops, and runs as an action on the
    // boss, which must stay on the stage until then.
    runAction(eng::Sequence::create(FrameDelay::create(kFinalFrames),
                                    eng::CallFunc::create([this] { onDropEffectReady(); }), nullptr));
}

void Boss::onDropEffectReady() {
    const eng::Vec2 at = getPosition();
    // The position is read and a reference is held across the base call, so the lines after it
    // still work if that call takes the boss off the stage.
    retain();
    Enemy::onDropEffectReady();
    if (GameLayer* layer = GameLayer::getCurrent()) {
        layer->addParticleEffect("particles/baozhasuipian_boss.plist", at);
        if (Spine* blast = layer->addSpineEffect("bossdie", "dabaozha")) blast->setPosition(at);
    }
    release();
}

}  // namespace zelmo
