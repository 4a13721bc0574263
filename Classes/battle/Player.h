#pragma once
// The player's plane: a player-side emitter group whose guns are the group definition of its
// plane plus its fire level. Level 19 is the transform, a timed super mode that returns to the
// level kept before it. In battle it carries up to two wingmen, takes the pre-battle fire bonus,
// collects pick-ups, wears shields, drops bombs, dashes, dies and is revived; as a showcase (the
// hub's and the hangar's preview) it only fires.
#include <array>
#include <vector>

#include "engine/math/Vec2.h"
#include "weapons/BulletEmitterGroup.h"
#include "zelmoCore/SelfWatcher.h"

class AniPlayer;

namespace eng {
class EventListener;
class ProgressTimer;
class Sprite;
}  // namespace eng

namespace zelmo {

class Wingman;

// Bits of the pause-reason set; the guns fire only while none is set.
enum class PlayerPauseReason : int { Game = 0, Dead = 2 };
// Bits of the immunity set; while any is set the plane cannot be hit.
enum class PlayerImmunity : int { FlyIn = 1, Dash = 2 };

class Player : public BulletEmitterGroup {
public:
    static constexpr int kTransformLevel = 19;
    static constexpr int kTopNormalLevel = 18;
    static constexpr int kShieldPlane = 8;
    // Body animation ids.
    static constexpr int kBodyNormal = 0;
    static constexpr int kBodyEntering = 3;
    static constexpr int kBodyTransformed = 4;
    static constexpr int kBodyLeaving = 7;
    // Tags.
    static constexpr int kTransformTimerTag = 2;
    static constexpr int kAccShieldTag = 1;
    static constexpr int kHardShieldTag = 2;
    static constexpr int kDashTag = 3;
    static constexpr int kReviveShieldTag = 120;

    // Never fails. In battle (not showcase) the first plane after a battle was set up takes the
    // pre-battle bonus.
    static Player* create(int planeId, bool showcase, int fireLevel, bool withLinkedParticles,
                          bool mainMenuHost);
    ~Player() override;

    void setPosition(const eng::Vec2& position) override;
    using eng::Node::setPosition;
    void setPosition3D(const eng::Vec3& position) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void pauseAllBulletEmitter() override;
    void resumeAllBulletEmitter() override;
    void setBulletEnv(eng::Node* node, int z) override;
    bool onEmitterDie(BulletEmitter* emitter) override;
    bool hasDie() const override { return dead_; }
    bool canBeAttackBy() const override { return true; }
    bool attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                  bool bomb) override;
    // The end of a once-played body animation.
    virtual void onActionOverCallback();

    // --- guns, fire levels and transform ---------------------------------------------------
    // Rebuilds the guns for the plane and level (the flag is not read).
    void setFireLevel(int planeId, int level, bool = false);
    void initAttack();
    // Transform length in whole seconds.
    int getSuperManTime() const;
    void setRemainTime(float seconds, bool run);
    void beginTransform();
    void addTransformBG();

    // --- pause ----------------------------------------------------------------------------
    // The guns stop while any reason (0 to 2) is set; the node's own pause stays as it is.
    using eng::Node::pause;
    using eng::Node::resume;
    void pause(int reason);
    void resume(int reason);
    bool isPausedFor(int reason) const { return (pauseReasons_ >> reason & 1) != 0; }
    // A revived plane keeps the level script's pause of the plane it replaces.
    void takeOverScriptPause(const Player& dead);

    // --- touch ----------------------------------------------------------------------------
    void onMouseDraged(const eng::Vec2& delta);
    void onMouseDragEnded() {}

    // --- wingmen --------------------------------------------------------------------------
    void activeLWingmanEmitter(int wingmanId);
    void activeRWingmanEmitter(int wingmanId);
    void startFollow(float dt);
    Wingman* getLeftWingman() const { return leftWingman_; }
    Wingman* getRightWingman() const { return rightWingman_; }
    size_t getFollowQueueSize() const { return follow_.size(); }

    // --- play (battle only) ---------------------------------------------------------------
    void pickBuff(int type, int value);
    void showAccShieldEffect();
    void hideAccShieldEffect();
    void setShiledRemainTime();
    void setHardessShiledRemainTime();
    void showHardessShieldEffect();
    void hideHardessShieldEffect();
    void updataTime(float dt);
    void useBomb();
    void designerSprit(int frames);
    void useSprit();
    void stopSprit();
    void useSpritCallBack(float dt);
    void nextWava();
    void onPlayerDie();
    void showNewExplodeEffect();
    void showNewRestoreEffect();
    void showNewOpEffect(int kind);
    void showEdEffect();
    void onEdEffectReady();

    // --- state ----------------------------------------------------------------------------
    // Whether this plane was the first one built after the battle was set up.
    bool isFreshStart() const { return freshStart_; }
    int getPlaneId() const { return planeId_; }
    int getFireLevel() const { return fireLevel_; }
    int getLevelBeforeTransform() const { return levelBeforeTransform_; }
    bool isTransformed() const { return transformed_; }
    bool isTransformTimerRunning() const { return transformTimerRunning_; }
    eng::ProgressTimer* getTransformTimer() const { return transformTimer_; }
    AniPlayer* getTransformBackground() const { return transformBG_; }
    bool isDashing() const { return dashing_; }
    bool hasImmunity() const { return immunity_ != 0; }
    // While any immunity is set, hits on the plane are not taken (the fly-in and the dash set theirs).
    void setImmunity(PlayerImmunity bit, bool on);
    bool hasReviveProtection() const { return reviveProtection_; }
    bool isAccShieldOn() const { return accShield_; }
    bool isHardShieldOn() const { return hardShield_; }
    eng::Sprite* getAccShieldBar() const { return accShieldBar_; }
    eng::Sprite* getHardShieldBar() const { return hardShieldBar_; }
    bool isShowingEdEffect() const { return edEffect_; }
    int getBombsUsed() const { return bombsUsed_; }
    const SelfWatcher& getSelfWatcher() const { return watcher_; }

private:
    Player(const BulletEmitterGroupM* definition, int planeId, bool showcase, int fireLevel,
           bool mainMenuHost);
    void startInBattle(int fireLevel);
    int preBattleBonus();
    void setBody(int id, int playState);
    void linkParticles(int planeId, bool add);
    void attachWingman(bool left, int wingmanId);
    void moveWingmen(const eng::Vec2& by);
    void startPlane8Shield();
    void stopPlane8Shield();
    // The bar of a shield, made on first use, running `frames` from full.
    eng::Sprite* runShieldBar(eng::Sprite*& bar, int progressTag, int frames, bool acceleration);
    void showShield(bool acceleration);
    void hideShield(bool acceleration);
    void freezeEnemiesBriefly();

    int planeId_ = 0;
    int fireLevel_ = 0;
    Wingman* leftWingman_ = nullptr;  // a child
    // A few offsets at a time (about 0.08 s of frames); erased from the front without
    // allocating once it has its size.
    std::vector<eng::Vec2> follow_;
    Wingman* rightWingman_ = nullptr;  // a child
    int leftWingmanId_ = -1;
    int rightWingmanId_ = -1;
    bool transformed_ = false;
    bool enteringTransform_ = false;
    int levelBeforeTransform_ = 0;
    bool oneShotPlaying_ = false;
    AniPlayer* transformBG_ = nullptr;  // a child
    int pauseReasons_ = 0;
    int immunity_ = 0;
    bool oneShotPending_ = false;
    bool accShield_ = false;
    bool hardShield_ = false;
    eng::Sprite* accShieldBar_ = nullptr;   // a child
    eng::Sprite* hardShieldBar_ = nullptr;  // a child
    bool transformTimerRunning_ = false;
    bool dead_ = false;
    int dashWavesLeft_ = 0;
    int dashFrameLimit_ = 0;
    int dashFrames_ = -1;
    bool reviveProtection_ = false;
    eng::ProgressTimer* transformTimer_ = nullptr;  // a child
    bool dashing_ = false;
    SelfWatcher watcher_;
    std::array<eng::EventListener*, 2> listeners_{};  // held by the dispatcher
    bool showcase_ = false;
    bool mainMenuHost_ = false;
    bool freshStart_ = false;
    bool edEffect_ = false;
    int bombsUsed_ = 0;
};

}  // namespace zelmo
