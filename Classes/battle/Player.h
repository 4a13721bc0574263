#pragma once
// The player's plane. Its construction takes the new-battle flag that the loading scene sets.
// The guns, props and the fly-in and fly-out effects come with the plane itself; for now it is
// the node the battle layer steers and asks for them.
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace zelmo {

class BulletEmitter;

class Player : public eng::Node {
public:
    // Never fails. In battle (not showcase) the first plane after a battle was set up takes the
    // new-battle flag.
    static Player* create(int planeId, bool showcase, int fireLevel, bool withLinkedParticles, bool mainMenuHost);

    // Whether this plane was the first one built after the battle was set up.
    bool isFreshStart() const { return freshStart_; }
    int getPlaneId() const { return planeId_; }
    int getFireLevel() const { return fireLevel_; }
    bool isShowcase() const { return showcase_; }

    // The plane's main gun and hit box (it collects pick-ups); null until the plane has its guns.
    BulletEmitter* getMainEmitter() const { return mainEmitter_; }
    void setMainEmitter(BulletEmitter* emitter) { mainEmitter_ = emitter; }

    bool hasDie() const { return dead_; }
    // While the plane dashes its pick-up box is larger.
    bool isDashing() const { return dashing_; }
    void setDashing(bool on) { dashing_ = on; }
    // Touch steering: the finger's movement since the last report.
    void onMouseDraged(const eng::Vec2& delta);
    void onMouseDragEnded() {}

    // The fly-out after a won battle; its end opens the result form of the mode.
    void showEdEffect();
    bool isShowingEdEffect() const { return edEffect_; }
    // The return after a revive: the stage scrolls and the collision pass runs again.
    void showNewRestoreEffect();
    void useBomb();
    int getBombsUsed() const { return bombsUsed_; }
    // The guns stop while any reason (0 to 2) is set; the node's own pause stays as it is.
    using eng::Node::pause;
    using eng::Node::resume;
    void pause(int reason);
    void resume(int reason);
    bool isPausedFor(int reason) const { return (pauseReasons_ >> reason & 1) != 0; }

    // A level script's dash of the given kind.
    void designerSprit(int kind) { lastDesignerSprint_ = kind; }
    int getLastDesignerSprint() const { return lastDesignerSprint_; }
    // The shield effect a level script shows and hides.
    void showAccShieldEffect() { accShield_ = true; }
    void hideAccShieldEffect() { accShield_ = false; }
    bool isShowingAccShield() const { return accShield_; }
    // Counts a wave of the battle.
    void nextWava() { ++waves_; }
    int getWaveCount() const { return waves_; }

private:
    Player(int planeId, bool showcase, int fireLevel);

    int planeId_ = 0;
    int fireLevel_ = 0;
    bool showcase_ = false;
    bool freshStart_ = false;
    bool dead_ = false;
    bool dashing_ = false;
    bool edEffect_ = false;
    int bombsUsed_ = 0;
    int pauseReasons_ = 0;
    bool accShield_ = false;
    int lastDesignerSprint_ = -1;
    int waves_ = 0;
    BulletEmitter* mainEmitter_ = nullptr;  // a child
};

}  // namespace zelmo
