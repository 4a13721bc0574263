#pragma once
// The enemy that guards a boss level or a wave: a hit-point bar in the battle form (in a
// challenge an endless chain of bars, each emptied one adding to the challenge score), a bomb cost
// that grows with the VIP bomb bonus, damage numbers spread over its body, timed drops while it
// lives, the end of a challenge run, and a long death: slow motion, nine bursts, a shatter, drops
// and a final explosion. Its death does not end the battle: the wave stage and the level script
// decide what follows.
#include "battle/Enemy.h"
#include "zelmoCore/ui/UIBase.h"

namespace zelmo {

class HLProgressTimer;

// One hit-point bar: the picture "img/boss%d.png" of its image index + 2, shown to a percentage
// of its width.
class BossHpBar : public eng::Node {
public:
    // Null when the picture cannot be shown.
    static BossHpBar* create(int hp, int barCount, int imageIndex);
    bool init() override;

    void setPercentage(float percent);
    float getPercentage() const;
    int getImageIndex() const { return imageIndex_; }
    int getMaxHp() const { return maxHp_; }
    HLProgressTimer* getProgress() const { return progress_; }

private:
    BossHpBar(int hp, int imageIndex) : maxHp_(hp), imageIndex_(imageIndex) {}

    HLProgressTimer* progress_ = nullptr;  // a child
    int maxHp_;
    int imageIndex_;
};

class Boss : public Enemy {
public:
    // What the boss drops every fifth second.
    enum class DropPlan : int { TopPowerUps = 0, BossLevel = 1, StoryEverySixth = 2, None = 3 };

    static constexpr int kChallengeBarHp = 200000;
    static constexpr int kBarScore = 1000;
    static constexpr float kBarReplacePercent = 0.4f;
    static constexpr int kCurrentBarZ = 10;
    static constexpr int kNextBarZ = 9;
    static constexpr int kTimedDropZ = 2;
    static constexpr int kBursts = 9;
    static constexpr int kDeathFrames = 180;  // 3 s
    static constexpr int kFinalFrames = 10;
    static constexpr const char* kDropTickKey = "Boss.updateDropBuff";
    static constexpr const char* kSlowMotionKey = "Boss.changeFrame";

    // Null without a definition.
    static Boss* create(const BulletEmitterGroupM* definition, int objectId) {
        return make<Boss>(definition, objectId);
    }
    Boss(const BulletEmitterGroupM* definition, int objectId);
    ~Boss() override;

    void onEnter() override;
    void onExit() override;
    // A quarter of the emitter's maximum, raised by the VIP bomb bonus.
    int getBombCostHp(BulletEmitter* emitter) override;
    void onDie() override;
    void onEmitterHurtBy(BulletEmitter* emitter, int hp, int maxHp, float damage) override;
    bool isBoss() const override { return true; }
    void doDropLogic() override;
    virtual void createDeadEffect(AniPlayer* animation, float scale);
    using Enemy::createDeadEffect;
    void onDropEffectReady() override;

    // The drop tick, every second of the battle clock: timed drops, and a challenge's time-up.
    void updateDropBuff(float dt);
    // One step of the slow motion after death.
    void changeFrame(float dt);
    // One burst of the death at a random point of the area.
    static void showBossBombAndThrowCoinEffect(const eng::Rect& area);

    BossHpBar* getCurrentBar() const { return currentBar_; }
    BossHpBar* getNextBar() const { return nextBar_; }
    int getNextImageIndex() const { return nextImageIndex_; }
    DropPlan getDropPlan() const { return dropPlan_; }
    int getDropTicks() const { return dropTicks_; }
    float getSlowMotionRate() const { return slowRate_; }
    // True while the boss will still close a challenge run: its drop tick runs, or it has taken
    // up the time-up already.
    bool closesChallenge() const { return dropTickRunning_ || tookTimeUp_; }

private:
    void stopDropTick();
    void hideBar();
    void setBar(BossHpBar*& slot, BossHpBar* bar);
    void dropTimed();
    void takeTimeUp();
    void addKillScore();

    BossHpBar* currentBar_ = nullptr;  // retained
    BossHpBar* nextBar_ = nullptr;     // retained; challenge only
    int nextImageIndex_ = 1;
    UIWeakRef battleForm_;
    int dropTicks_ = 0;
    DropPlan dropPlan_ = DropPlan::None;
    float slowRate_ = 20.f;
    bool dropTickRunning_ = false;
    bool tookTimeUp_ = false;
    AniPlayer* deathClip_ = nullptr;  // retained from death to the shatter
    float deathScale_ = 1.f;
};

}  // namespace zelmo
