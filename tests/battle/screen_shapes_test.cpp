// Where an enemy's scripted path ends on a standard and on a tall screen, played by a real stage
// with the enemy under a camera lock: a relative move ends where it ends on every screen shape,
// counted from the top where the enemy came in, while a set-to target is lifted by the extra
// height; an enemy that passes the leaving line ends the lock, one that stops short holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Monster.h"
#include "battle/Scene.h"
#include "battle/support/EnemyFixture.h"
#include "battle/support/ScreenShape.h"

namespace enemytest {
namespace {

// Scripted groups after the fixture's enemy and boss groups.
constexpr int kRelativeGroup = kEnemyGroup + 3;       // y down by 3000 over 100 frames
constexpr int kShortRelativeGroup = kEnemyGroup + 4;  // y down by 2400 over 100 frames
constexpr int kSetToGroup = kEnemyGroup + 5;          // y to 600 over 100 frames
constexpr int kPlacedGroup = kEnemyGroup + 6;         // y set to -300 at once
constexpr int kDistance = 200;                        // the enemy comes in 200 points above the top

class ScreenShapes : public EnemyTest {
protected:
    void moreBulletData(std::vector<tools::BulletEmitterRecord>& emitters,
                        std::vector<tools::BulletGroupRecord>& groups) override {
        EnemyTest::moreBulletData(emitters, groups);
        const auto scripted = [](const char* name, int mode, const char* target, int easing) {
            tools::BulletGroupRecord g;
            g.name = name;
            tools::BulletEntryRecord main;
            main.emitter = "enemybody";
            main.isMain = "true";
            g.entries = {main};
            tools::BulletRuleRecord rule;
            rule.conditions[0].prop = 0;  // the script tick
            rule.conditions[0].compare = 1;
            rule.conditions[0].value = "1";
            rule.prop = 2;  // y
            rule.mode = mode;
            rule.target = target;
            rule.duration = 100;
            rule.easing = easing;
            g.scripts = {tools::BulletScriptGroupRecord{{rule}}};
            return g;
        };
        constexpr int setTo = 0, subtractBy = 2, linear = 0, immediate = 1;
        groups.push_back(scripted("relative", subtractBy, "3000", linear));
        groups.push_back(scripted("shortrelative", subtractBy, "2400", linear));
        groups.push_back(scripted("setto", setTo, "600", linear));
        groups.push_back(scripted("placed", setTo, "-300", immediate));
    }
};

TEST_F(ScreenShapes, PathsEndByTheirModeAndALockEndsWhenItsEnemyLeaves) {
    struct Case {
        const char* what;
        float frameHeight;  // of a 1080-pixel-wide frame
        int group;
        float endY;  // where the path ends
    };
    // The enemy comes in at the screen height + 200; it is gone below -256.
    const Case cases[] = {
        {"standard, relative", 1920.f, kRelativeGroup, 1920.f + kDistance - 3000.f},
        {"tall, relative", 2340.f, kRelativeGroup, 2340.f + kDistance - 3000.f},
        {"standard, short relative: out", 1920.f, kShortRelativeGroup, 1920.f + kDistance - 2400.f},
        {"tall, short relative: stops above the line", 2340.f, kShortRelativeGroup,
         2340.f + kDistance - 2400.f},
        {"standard, set to", 1920.f, kSetToGroup, 600.f},
        {"tall, set to: lifted by the extra height", 2340.f, kSetToGroup, 600.f + 420.f},
        {"standard, placed below the line", 1920.f, kPlacedGroup, -300.f},
        {"tall, placed: lifted onto the screen", 2340.f, kPlacedGroup, -300.f + 420.f},
    };
    screens::ScreenGuard guard(view);
    enemyBattle();
    dungeon->state.reset();  // no wave sequence: the end of the lock changes no stage
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screens::useScreen(view, 1080.f, c.frameHeight);
        ASSERT_EQ(screens::screenHeight(), c.frameHeight);
        writeSceneList(
            {{}, {lockObject(19000), enemyObject({.distance = kDistance, .lock = 0, .group = c.group})}});
        layer->replaceScene(1);
        SingletonT<zelmo::ScriptRunner>::getInstance()->pauseLoop();
        attacks()->pauseLoop();  // no shot and no contact: only the path plays
        step();
        zelmo::Scene* stage = layer->getScene();
        ASSERT_TRUE(stage->isLocked());
        auto* enemy = dynamic_cast<zelmo::Monster*>(layer->getChildByTag(1));
        ASSERT_NE(enemy, nullptr);
        EXPECT_FLOAT_EQ(enemy->getPositionY(), c.frameHeight + kDistance);
        enemy->retain();
        step(110);
        const bool leaves = c.endY < -256.f;
        EXPECT_EQ(enemy->getParent() == nullptr, leaves);
        EXPECT_EQ(stage->isLocked(), !leaves);
        if (!leaves) {
            EXPECT_NEAR(enemy->getPositionY(), c.endY, 0.01f);
        }
        enemy->removeFromParent();
        enemy->release();
    }
}

}  // namespace
}  // namespace enemytest
