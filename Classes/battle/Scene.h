#pragma once
// A wave stage: the node that stands for one wave scene of the stage editor, 2880 points wide
// and 19200 high, scrolling down past the screen. As its objects come into view it spawns
// enemies and reaches camera locks, which hold the scrolling until their group is dead and then
// move the battle to the next wave. ScenesM holds which wave scene is loaded.
//
// Objects are reached by activation key, the stage y at which they come into view: the keys
// are sorted once, descending, and the index into them only moves forward, so no object is
// ever scanned twice.
#include <map>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "zelmoCore/SelfWatcher.h"

namespace zelmo {

// Stage-object properties and flags, read by number through the wave-scene reader.
namespace stage_object {
constexpr int kClass = 1;
constexpr int kFlags = 2;
constexpr int kScriptRow = 5;
constexpr int kX = 7;
constexpr int kYFromTop = 8;
constexpr int kBoxLeft = 9, kBoxTop = 10, kBoxRight = 11, kBoxBottom = 12;
constexpr int kLockMapSpeed = 14;
constexpr int kLockScrollSpeed = 15;      // also an enemy's spawn distance
constexpr int kLockMapSpeedAtBegin = 16;  // also an enemy's camera-lock object
constexpr int kEnemyKind = 18;
constexpr int kGroupDefinition = 22;
constexpr int kMonster = 30;  // 0 = a boss

constexpr int kFlagInWave = 2;
constexpr int kFlagScriptAlways = 4;
constexpr int kFlagScriptOnScreen = 8;
constexpr int kFlagDead = 64;

constexpr int kAiCameraLock = 3;
constexpr int kAiMarker = 10;
constexpr int kAiEnemy = 57;
constexpr int kClassFlagScript = 4;
}  // namespace stage_object

struct ScenesM {
    static constexpr int kStageHeight = 19200;

    ScenesM() = default;
    explicit ScenesM(int id) : sceneId(id) {}

    int sceneId = 0;
    int height = kStageHeight;

    // Makes the wave-scene reader hold the objects of that scene.
    void load(int id);
};

// Orders the activation keys, descending.
inline bool biggerThan(int a, int b) {
    return a > b;
}

class Scene : public eng::Node {
public:
    static constexpr float kWidth = 2880.f;
    static constexpr float kInitialScrollSpeed = 1.5f;

    static Scene* create(ScenesM* scenes);
    ~Scene() override;
    bool init() override;

    // Stops and restarts the stage's per-frame work (scrolling and spawning).
    void stopSpeed();
    void resumeSpeed();
    bool isSpeedStopped() const { return speedStopped_; }

    void update(float dt) override;

    void setEnemyActiveBeginY(int y);
    // No object of the scene starts as dead.
    void resetActiveInfo();
    // An enemy of a camera-lock group died or left the battle.
    void onEnemyDie(int objectId);
    // The end of a lock: restores the map speed and moves to the next wave.
    void onLinkedEnemyAllDie();

    // The level scripts' questions.
    bool isObjectDoLogic(int objectId) const;
    bool isScriptObject(int objectId) const;
    eng::Vec2 getObjectPosition(int objectId) const;
    eng::Rect getObjectActiveBox(int objectId) const;

    void setScrollSpeed(float pointsPerFrame) { scrollSpeed = pointsPerFrame; }
    float getScrollSpeed() const { return scrollSpeed; }
    bool isLocked() const { return locked; }
    int getLockObject() const { return lockObject; }
    const std::vector<int>& getLockedEnemies() const { return lockedEnemies; }
    const std::vector<int>& getActivationKeys() const { return activationKeys; }
    const std::vector<int>& getActivationObjects(int key) const;
    int getActivationIndex() const { return activationIndex; }
    const ScenesM* getScenesM() const { return scenesM; }
    // Enemies outlive their wave; they tell their stage only while it lives.
    const SelfWatcher& getSelfWatcher() const { return watcher_; }

private:
    explicit Scene(ScenesM* scenes) : scenesM(scenes) {}
    void enter(int objectId, int key);
    // Reaches one object; false when it ended this frame's update.
    bool reach(int objectId);
    bool reachLock(int objectId);
    void spawnEnemy(int objectId);

    ScenesM* scenesM;  // the battle layer's
    bool locked = false;
    float scrollSpeed = kInitialScrollSpeed;
    int lockObject = -1;
    std::vector<int> lockedEnemies;
    std::map<int, std::vector<int>> cameraGroups;
    std::vector<int> activationKeys;
    std::map<int, std::vector<int>> activationMap;
    int activationIndex = 0;
    eng::Size screenSize;
    bool speedStopped_ = false;
    SelfWatcher watcher_;
};

}  // namespace zelmo
