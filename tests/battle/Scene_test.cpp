// Wave stages: activation keys, camera locks and their groups, deaths and the script-object
// questions, on a 1080x1920 screen.
#include "battle/Scene.h"

#include <gtest/gtest.h>

#include "battle/support/ScriptFixture.h"
#include "data/ZelmoTools.h"
#include "weapons/ShapeManager.h"

namespace battletest {
namespace {

using namespace zelmo::stage_object;

// An object of class `cls` in the wave at y8 (measured from the top of the stage).
std::vector<int> object(int cls, int y8, int flags = kFlagInWave) {
    std::vector<int> p(31, 0);
    p[kClass] = cls;
    p[kFlags] = flags;
    p[kScriptRow] = -1;
    p[kYFromTop] = y8;
    p[kLockScrollSpeed] = -1;
    p[kLockMapSpeedAtBegin] = -1;
    return p;
}
std::vector<int> lock(int y8) { return object(kAiCameraLock, y8); }
// An enemy reuses the two lock slots: kLockMapSpeedAtBegin holds the object index of the lock
// whose group it belongs to (-1 for no group), and kLockScrollSpeed holds its distance, which is
// taken off its activation key.
std::vector<int> enemy(int y8, int lockId, int distance = 0, int flags = kFlagInWave) {
    std::vector<int> p = object(kAiEnemy, y8, flags);
    p[kLockMapSpeedAtBegin] = lockId;
    p[kLockScrollSpeed] = distance;
    p[kGroupDefinition] = 9999;  // spawns nothing
    p[kMonster] = 1;
    return p;
}

using Stage = ScriptTest;

TEST_F(Stage, KeysOnA1920ScreenAreReachedAsTheirPointsEnterTheTop) {
    // Only the two locks and the first marker give keys. Class 99 gives none, and the last marker
    // has its in-wave flag cleared.
    objects({lock(19000), lock(17000), object(kAiMarker, 18000), object(99, 18500), object(kAiMarker, 18000, 0)});
    start();
    // A key is the stage y at which the object's point meets the top of the screen. The stage is
    // 19200 high, so y8 19000 lies at y 200 and its key is 1920 - 200 = 1720; y8 17000 lies at
    // 2200, which gives -280.
    EXPECT_EQ(stage->getActivationKeys(), (std::vector<int>{1720, 720, -280}));
    EXPECT_FLOAT_EQ(stage->getPositionX(), -900.f);
    frames(1);
    EXPECT_EQ(stage->getLockObject(), 0);
    EXPECT_FALSE(stage->isLocked());  // an empty group holds nothing
    stage->setScrollSpeed(10.f);
    // The stage moves down as it scrolls, so its y falls towards the last key. Stopping the loop
    // at -270 leaves one step of 10 before -280, and the lock must not be reached before that
    // step.
    while (stage->getPositionY() > -270.f) {
        frames(1);
        ASSERT_EQ(stage->getLockObject(), 0);
    }
    frames(1);
    EXPECT_LE(stage->getPositionY(), -280.f);
    EXPECT_EQ(stage->getLockObject(), 1);
}

TEST_F(Stage, ObjectsOfOneKeyAreReachedInObjectOrderAndEnemiesAreEnteredEarlierByTheirDistance) {
    objects({lock(19000), lock(19000), enemy(19500, -1, 200)});
    start();
    EXPECT_EQ(stage->getActivationObjects(1720), (std::vector<int>{0, 1}));
    // y8 19500 lies at y -300, so the plain key is 1920 + 300 = 2220, and the distance of 200
    // brings it to 2020.
    EXPECT_EQ(stage->getActivationObjects(2220 - 200), (std::vector<int>{2}));
    frames(1);
    // The first lock has an empty group and holds nothing, so the second lock of the same key is
    // reached in the same frame and becomes the current one.
    EXPECT_EQ(stage->getLockObject(), 1);
}

TEST_F(Stage, ALockHoldsTheScrollingUntilItsGroupIsDead) {
    objects({lock(19000), enemy(19100, 0), enemy(19100, 0), enemy(19100, -1)});
    start();
    frames(1);
    ASSERT_TRUE(stage->isLocked());
    EXPECT_EQ(stage->getLockedEnemies(), (std::vector<int>{1, 2}));
    const float y = stage->getPositionY();
    frames(3);
    EXPECT_EQ(stage->getPositionY(), y);
    // The calls stand in for real deaths, since these enemies spawn nothing. Only objects 1 and 2
    // name lock 0, so the lock must outlast the first of them and end with the second.
    stage->onEnemyDie(3);   // not of the group
    stage->onEnemyDie(40);  // past the objects: ignored
    stage->onEnemyDie(1);
    EXPECT_TRUE(stage->isLocked());
    stage->onEnemyDie(2);
    EXPECT_FALSE(stage->isLocked());
    EXPECT_TRUE(zelmo::FlagEx::checkFlag(SceneDataManager::getInstance()->getObjectBaseInfo(2, kFlags), kFlagDead));
    frames(1);
    EXPECT_LT(stage->getPositionY(), y);
    // The dead flags live in the shared scene data, not in the stage, so they last until this call
    // clears them.
    stage->resetActiveInfo();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(zelmo::FlagEx::checkFlag(SceneDataManager::getInstance()->getObjectBaseInfo(i, kFlags), kFlagDead));
}

TEST_F(Stage, ALockWhoseGroupIsAllDeadEndsAtOnceAndEndsThatFramesUpdate) {
    // The group has a member, but it is dead from the start. That differs from an empty group,
    // which lets the next lock of the key be reached in the same frame.
    objects({lock(19000), enemy(19100, 0, 0, kFlagInWave | kFlagDead), lock(19000)});
    start();
    frames(1);
    EXPECT_FALSE(stage->isLocked());
    EXPECT_EQ(stage->getLockObject(), 0);  // the lock after it was not reached
    EXPECT_EQ(stage->getActivationIndex(), 2);  // the enemy's key 1820, then 1720
}

TEST_F(Stage, StartHeightSkipsWhatLiesBelowTheScreen) {
    objects({lock(19100), lock(18000), lock(16000)});
    start();
    ASSERT_EQ(stage->getActivationKeys(), (std::vector<int>{1820, 720, -1280}));
    // The index moves to the first key at or below the given height: 920 is under 1820 but not
    // under 720, so it becomes 1.
    stage->setEnemyActiveBeginY(1920 - 1000);
    EXPECT_EQ(stage->getActivationIndex(), 1);
    stage->setEnemyActiveBeginY(-5000);  // no key at or below: unchanged
    EXPECT_EQ(stage->getActivationIndex(), 1);
}

TEST_F(Stage, ScriptObjectQuestions) {
    std::vector<int> always = object(4, 19000, kFlagInWave | kFlagScriptAlways);
    std::vector<int> onScreen = object(4, 19000, kFlagInWave | kFlagScriptOnScreen);
    // With the stage at x -900, x 1440 appears at 540 on the screen, which is the point tested
    // below.
    onScreen[kX] = 1440;
    std::vector<int> offScreen = onScreen;
    offScreen[kYFromTop] = 10000;
    std::vector<int> boxed = object(4, 0, 0);
    boxed[kBoxLeft] = 100, boxed[kBoxTop] = 18000, boxed[kBoxRight] = 300, boxed[kBoxBottom] = 18500;
    objects({always, onScreen, offScreen, boxed, lock(0)});
    the<zelmo::ShapeManager>()->initWithFile("shapes.plist");
    start();
    EXPECT_TRUE(stage->isScriptObject(0));
    EXPECT_FALSE(stage->isScriptObject(4));
    EXPECT_TRUE(stage->isObjectDoLogic(0));
    // The expected answer comes from the shape manager's own screen rectangle, so the test holds
    // for whatever rectangle shapes.plist gives.
    EXPECT_EQ(stage->isObjectDoLogic(1), the<zelmo::ShapeManager>()->getScreenRect().containsPoint({540.f, 200.f}));
    EXPECT_FALSE(stage->isObjectDoLogic(2));
    EXPECT_FALSE(stage->isObjectDoLogic(3));  // not in the wave
    EXPECT_FALSE(stage->isObjectDoLogic(4));  // no child of that tag
    EXPECT_EQ(stage->getObjectPosition(1), eng::Vec2(1440.f, 200.f));
    const eng::Rect box = stage->getObjectActiveBox(3);
    EXPECT_EQ(box.size, eng::Size(200.f, 500.f));
    // The box is stored from the top but returned from its lower left corner: the bottom edge
    // 18500 becomes y 19200 - 18500 = 700, and the height is 18500 - 18000 = 500.
    EXPECT_EQ(box.origin, stage->convertToWorldSpace({100.f, 700.f}));
}

}  // namespace
}  // namespace battletest
