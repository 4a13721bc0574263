#pragma once
// The root node of one battle, under the battle scene's forms. It holds the scrolling map, the
// current wave stage and the player's plane, steers the plane by touch, ends, revives, freezes
// and times the battle, drives the in-battle display of form "battle" and plays the one-off
// effects every battle object asks for. It runs on the battle clock.
//
// Everything else reaches the running battle only through getCurrent(), which is null outside
// a battle.
#include <string>
#include <vector>

#include "battle/BuffItem.h"
#include "battle/DamageNumbers.h"
#include "battle/Scene.h"
#include "effects/ParticleGroupPool.h"
#include "engine/math/Geometry.h"
#include "engine/scene/NodeGrid.h"
#include "weapons/BulletBatchNodes.h"
#include "weapons/BulletStage.h"
#include "zelmoCore/SelfWatcher.h"
#include "zelmoCore/ui/UIBase.h"

namespace eng {
class Action;
class ActionManager;
class Event;
class EventListenerTouchOneByOne;
class SpriteBatchNode;
class Touch;
}  // namespace eng

class Spine;
class UIBase;

namespace zelmo {

class Map;
class Player;

class GameLayer : public eng::NodeGrid, public BulletStage {
public:
    // Action tags.
    static constexpr int kTouchMoveTag = 2019;
    static constexpr int kShakeTag = 9527;
    // Child tag of the bomb button's empty-stock cover.
    static constexpr int kBombCoverTag = 9527;
    static constexpr int kBombCooldownFrames = 300;
    static constexpr int kChallengeSeconds = 90;
    // The height the plane flies in to, on every screen shape.
    static constexpr float kFlyInHeight = 200.f;

    GameLayer();
    ~GameLayer() override;
    // The start sequence; always true.
    bool init() override;
    void update(float dt) override;

    // The battle layer on screen, or null.
    static GameLayer* getCurrent();

    void gameBegin();
    void initGlobelData();
    void initHero();

    // --- touch ------------------------------------------------------------------------------
    void activeTouchEvent();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // Switches the user touch of button "bt1" of form "battle".
    void setBattleUITouchEnble(bool on);

    // --- waves, end, revive -----------------------------------------------------------------
    void replaceScene(int sceneId);
    // Acts once until the next revive (a second call logs and does nothing), but for the win
    // that closes a challenge after a loss whose revive was refused.
    void gameEnd(bool win);
    // Pops up the form that ends the battle ("victory", "revive", "upload") and reports it.
    static void openEndForm(const char* form);
    // A challenge whose time is up (or whose revive was refused) is closed by its boss; with no
    // boss left to close it, this check, every second of a challenge, ends it as won.
    void checkChallengeClosed();
    void reviveHero(int planeId, int fireLevel);
    void stopUpdate();

    // --- freezing -----------------------------------------------------------------------------
    void onPausePopUpClose();
    // Freezes the battle clock's targets for good (a level script's freeze); actions given to
    // runActionWhenPaused still play.
    void pauseAllActions();
    void runActionWhenPaused(eng::Action* action, eng::Node* node);
    // The pause-time action manager, null while there is none.
    eng::ActionManager* getPauseActionManager() const { return pauseActionManager_; }
    const std::vector<void*>& getPausedTargets() const { return pausedTargets_; }

    // Map speed from the wave stage, in hundredths.
    void setMapSpeed(int hundredths);

    // --- challenge countdown ----------------------------------------------------------------
    void startUpdateTime();
    // Schedules the one-second timer again, counting on from the seconds already counted (a
    // revive); it stays one schedule.
    void resumeUpdateTime();
    void updateTime(float dt);
    void stopUpdateTime();

    // --- display ------------------------------------------------------------------------------
    void initUIinfo();
    void showFireLimit(int level, int cap);
    void useProp();
    void showVictory();

    // --- effects ------------------------------------------------------------------------------
    void addParticleEf(int particleId, const eng::Vec2& pos);
    // The effect library's particle group of that name at the point, on the battle clock; null
    // (with a log line) when the library has none of that name. Finished groups are kept and
    // played again (ParticleGroupPool).
    eng::Node* addParticleGroup(const std::string& name, const eng::Vec2& pos, int z);
    ParticleGroupPool& getEffects() { return effects_; }
    // Plays every particle file of a hero-particle effect at the point, from the particle pool.
    void addParticleEffect(int heroParticleId, const eng::Vec2& pos) override;
    void addParticleEffect(const std::string& fileName, const eng::Vec2& pos);
    // A skeleton animation played once at z 10 that removes itself; an empty name plays the
    // file's first animation. Null when the skeleton cannot be made.
    Spine* addSpineEffect(const std::string& file, const std::string& animation);
    // Fires a free-standing effect emitter of definition |emitterIndex| at the point.
    void addEmitterEffect(int emitterIndex, const eng::Vec2& pos, bool playerSide, int z, int angleOffset,
                          int ownerId, int attack, float scale) override;
    // The bullet batch of (z, blending), made on first use; `name` is not used.
    eng::SpriteBatchNode* getBulletBatchNode(const std::string& name, int z, bool additive) override;
    eng::Node* getStageNode() override { return this; }
    eng::Node* getPlaneNode() override;
    BulletEmitter* getPlaneMainEmitter() override;
    bool isPlaneDashing() const override;
    // Shakes for duration x 4 frames; a new shake replaces the running one.
    void setShakeScreen(int duration, int amplitude);
    void popAppointUI(int popUiRow);
    void removeAppointUI(int popUiRow);

    // --- state ---------------------------------------------------------------------------------
    Player* getPlayer() const { return player_; }
    Scene* getScene() const { return scene_; }
    Map* getMap() const { return map_; }
    const ScenesM& getScenesM() const { return scenesM_; }
    int getPlaneId() const { return planeId_; }
    int getKeptLevelIndex() const { return keptLevelIndex_; }
    int getCountdownSeconds() const { return countdownSeconds_; }
    size_t getFirePipCount() const { return firePips_.size(); }
    const eng::Rect& getBombButtonRect() const { return bombButtonRect_; }
    const eng::Vec2& getLastTouch() const { return lastTouch_; }
    eng::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }
    const SelfWatcher& getSelfWatcher() const { return watcher_; }
    DamageNumbers& getDamageNumbers() { return damageNumbers_; }
    PickupPool& getPickups() { return pickups_; }

    // Set when the level script starts the plane and the countdown; read by the boss logic.
    bool countdownStarted = false;
    // Set when the challenge time runs out, and by the revive form when a challenge revive is
    // refused; read by the boss logic.
    bool timeUp = false;
    // Forces a praise check on the next frame (the plane's bomb sets it).
    bool praiseNow = false;

private:
    friend class BattleSession;

    // Forgets the stage and the plane and stops the loops; the scene change removes the nodes.
    // Only the battle's session tears it down, on the way out.
    void destoryGame();
    // Control `name` of form "battle" as a T, or null.
    template <typename T>
    T* findBattleControl(const std::string& name) const;
    int killTotal() const;
    void praise();
    void onBombTap();
    void spendBomb();
    // Covers the bomb button with the empty-stock sprite (once).
    void coverBombButton(UIBase* button);
    // Puts a made plane on the battle clock at (screen width / 2, y), z 5.
    void placePlayer(Player* player, float y);

    ScenesM scenesM_;
    Map* map_ = nullptr;        // a child
    Scene* scene_ = nullptr;    // a child
    Player* player_ = nullptr;  // a child
    int planeId_ = 0;
    int keptLevelIndex_ = -1;
    BulletBatchNodes batchNodes_;
    DamageNumbers damageNumbers_;
    PickupPool pickups_;
    ParticleGroupPool effects_;
    std::vector<eng::Node*> openNodes_;  // addParticleGroup's walk, kept for its room
    std::vector<void*> pausedTargets_;
    eng::ActionManager* pauseActionManager_ = nullptr;  // retained
    std::vector<UIWeakRef> firePips_;
    int countdownSeconds_ = 0;
    UIWeakRef timeLabel_;
    eng::Vec2 lastTouch_;
    eng::Rect bombButtonRect_;
    UIWeakRef bombButton_;
    float praiseClock_ = 0.f;
    int praiseBaseline_ = 0;
    std::vector<Spine*> praises_;  // retained; made as praises overlap, then reused
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained
    bool ended_ = false;
    bool lost_ = false;  // the end was a loss (a revive may follow, or its refusal)
    SelfWatcher watcher_;
};

}  // namespace zelmo
