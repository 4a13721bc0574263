// The plane in play: shields and hits, death and the explosion, revive, the dash, the bomb and
// the fly-out after a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BuffItem.h"
#include "battle/PlayerM.h"
#include "battle/ScriptRunner.h"
#include "battle/support/PlaneFixture.h"
#include "engine/event/EventDispatcher.h"
#include "weapons/AttackManager.h"

namespace {

using zelmo::GameLayer;
using zelmo::Player;

zelmo::AttackManager* attacks() { return SingletonT<zelmo::AttackManager>::getInstance(); }

// Records the enemy pause and resume events in the order they are sent, so a test can check both
// that an event came and that none did.
class Play : public planetest::PlaneTest {
protected:
    void SetUp() override {
        PlaneTest::SetUp();
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        // The lambda copies the pointer, not the loop variable itself, and a string literal lives
        // as long as the program, so the name is still valid when the event arrives.
        for (const char* name : {"PauseEnemy", "ResumeEnemy"})
            events->addCustomEventListener(name, [this, name](eng::EventCustom*) { heard.push_back(name); });
    }
    // Kills the plane and runs its explosion out.
    void kill(Player* p) {
        // ASSERT macros need a function that returns void, and a failure here leaves kill() but
        // not the test that called it.
        ASSERT_TRUE(shoot(p));
        ASSERT_TRUE(p->hasDie());
        // 100 steps are enough for the explosion to end and the revive pop-up to open.
        step(100);
    }
    std::vector<std::string> heard;
};

TEST_F(Play, AShieldTakesTheHitAndFreezesTheEnemiesForASecond) {
    Player* p = battlePlane();
    p->showAccShieldEffect();
    ASSERT_NE(p->getAccShieldBar(), nullptr);
    // True means the hit was taken, not that the plane died; here the shield used it up and the
    // hit points stay full.
    EXPECT_TRUE(shoot(p));
    EXPECT_FALSE(p->hasDie());
    EXPECT_EQ(p->getMainEmitter()->getHp(), p->getMainEmitter()->getMaxHp());
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseEnemy"}));
    // 60 steps make a second, so 61 go just past the end of the freeze.
    step(61);
    EXPECT_EQ(heard, (std::vector<std::string>{"PauseEnemy", "ResumeEnemy"}));
    // The acceleration shield lasts 7 s.
    step(420);
    // 61 + 420 = 481 steps have passed, more than the 7 * 60 = 420 that the shield lasts.
    EXPECT_FALSE(p->isAccShieldOn());
    EXPECT_EQ(p->getAccShieldBar(), nullptr);
}

TEST_F(Play, AnUnprotectedHitKillsAndTheExplosionEndsTheBattle) {
    Player* p = battlePlane();
    // Level 6 is set before the transform so that the checks can tell the plane's own level from
    // the transformed one. Death must end the transform and give back 6.
    p->setFireLevel(0, 6);
    p->pickBuff(static_cast<int>(BuffType::SuperPower), 0);
    ASSERT_TRUE(p->isTransformed());
    ASSERT_TRUE(shoot(p)) << "new guns still die on one hit";
    EXPECT_TRUE(p->hasDie());
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->isTransformed());
    EXPECT_EQ(p->getFireLevel(), 6);
    // Reason 2 is the pause that death sets, kept apart from the script's reason 0.
    EXPECT_TRUE(p->isPausedFor(2));
    EXPECT_FALSE(attacks()->isLoopRunning());
    EXPECT_FALSE(SingletonT<zelmo::ScriptRunner>::getInstance()->isLoopRunning());
    EXPECT_TRUE(layer->getScene()->isSpeedStopped());
    EXPECT_FALSE(attacks()->hasAttackable(p));
    // The level and plane are stored for the revive, which builds the new plane from them. The
    // stored level must be the 6 from before the transform.
    EXPECT_EQ(SingletonT<PlayerM>::getInstance()->diedFireLevel, 6);
    EXPECT_EQ(SingletonT<PlayerM>::getInstance()->diedPlaneId, 0);
    // The pop-up waits for the explosion, so it must not be open yet.
    EXPECT_FALSE(ui->isPopUpFormExit("revive"));
    // A pick-up after death only reports the level.
    p->pickBuff(static_cast<int>(BuffType::PowerUp), 0);
    EXPECT_EQ(data->curPowerWave, 8);
    step(100);
    EXPECT_TRUE(ui->isPopUpFormExit("revive")) << "gameEnd(false) after the explosion";
    // Only a hit on the shield freezes the enemies; a deadly one sends neither event.
    EXPECT_TRUE(heard.empty());
}

TEST_F(Play, ARevivedPlaneFliesInProtectedAndKeepsAScriptPause) {
    Player* dead = battlePlane();
    // The script's pause is set before the death to show that it passes to the new plane.
    dead->pause(0);
    kill(dead);
    ui->removePopUpFormByName("revive");
    PlayerM* record = SingletonT<PlayerM>::getInstance();
    layer->reviveHero(record->diedPlaneId, record->diedFireLevel);
    Player* p = layer->getPlayer();
    ASSERT_NE(p, dead);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->isPausedFor(0)) << "the script has not resumed the plane yet";
    // The death pause is not passed on. The guns are silent just because of reason 0.
    EXPECT_FALSE(p->isPausedFor(2));
    EXPECT_TRUE(gunsPaused(p));
    EXPECT_FLOAT_EQ(p->getPositionY(), -90.f);
    EXPECT_TRUE(p->hasImmunity());
    // While immune, a shot does not count as a hit at all and gives false. Under the revive shield
    // further down it counts, gives true and does no harm.
    EXPECT_FALSE(shoot(p)) << "immune while flying in";
    // 140 steps: two seconds of flying in and 20 steps to spare.
    step(2 * 60 + 20);
    EXPECT_FALSE(p->hasImmunity());
    EXPECT_NEAR(p->getPositionY(), 160.1f, 0.01f);
    // The revive shield keeps it alive without freezing the enemies.
    ASSERT_TRUE(p->hasReviveProtection());
    EXPECT_TRUE(shoot(p));
    EXPECT_FALSE(p->hasDie());
    EXPECT_TRUE(heard.empty());
    // The shield's 5 s run from the revive, so the 140 steps already made are taken off: 300 - 140
    // + 2 = 162, which ends two steps past the limit.
    step(5 * 60 - 140 + 2);
    EXPECT_FALSE(p->hasReviveProtection());
    EXPECT_EQ(p->getChildByTag(Player::kReviveShieldTag), nullptr);
    p->resume(0);
    EXPECT_FALSE(gunsPaused(p));
}

TEST_F(Play, ADashEndsAfterItsFramesOrAtTheSeventhWaveChange) {
    Player* p = battlePlane();
    p->designerSprit(600);
    EXPECT_TRUE(p->isDashing());
    EXPECT_TRUE(p->hasImmunity());
    EXPECT_TRUE(gunsPaused(p));
    EXPECT_TRUE(p->isAccShieldOn());
    EXPECT_NE(p->getChildByTag(Player::kDashTag), nullptr);
    // The dash itself pauses the guns under reason 0. If a script's resume got through, it would
    // start them again in the middle of the dash.
    p->resume(0);
    EXPECT_TRUE(p->isPausedFor(0)) << "resume is ignored while dashing";
    EXPECT_FALSE(shoot(p));
    // The argument counts frames: after 599 the dash still runs, and the next step ends it.
    step(599);
    EXPECT_TRUE(p->isDashing());
    EXPECT_GE(p->getPositionY(), 500.f);
    step(1);
    EXPECT_FALSE(p->isDashing());
    EXPECT_FALSE(p->hasImmunity());
    EXPECT_FALSE(gunsPaused(p));
    EXPECT_FALSE(p->isAccShieldOn());
    EXPECT_EQ(p->getChildByTag(Player::kDashTag), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"ResumeEnemy"}));

    // 0 frames: only the seventh wave change ends it.
    p->designerSprit(0);
    // 700 steps are more than the 600 of the first dash, so no frame count is at work here.
    step(700);
    for (int wave = 1; wave <= 6; ++wave) p->nextWava();
    EXPECT_TRUE(p->isDashing());
    p->nextWava();
    EXPECT_FALSE(p->isDashing());
}

// An enemy-side target that counts the bomb hits it takes.
class Hull : public zelmo::Attackable {
public:
    bool isPlayerGroup() const override { return false; }
    bool hasDie() const override { return false; }
    float getPosY() const override { return 900.f; }
    bool attackBy(zelmo::Attacker*, const b2PolygonShape&, const b2Transform&, bool bomb) override {
        bombs += bomb ? 1 : 0;
        return true;
    }
    int bombs = 0;
};

TEST_F(Play, TheBombHitsEveryEnemy0point4SecondsLater) {
    Player* p = battlePlane();
    Hull hull;
    // The manager is given the address of a local object, so it must be removed again before the
    // test returns.
    attacks()->regiestAttackable(&hull);
    p->useBomb();
    EXPECT_NE(layer->getActionByTag(GameLayer::kShakeTag), nullptr);
    // 0.4 s are 24 steps: after 20 the bomb has not hit yet, and after 26 it has, once.
    step(20);
    EXPECT_EQ(hull.bombs, 0);
    step(6);
    EXPECT_EQ(hull.bombs, 1);
    attacks()->removeAttackable(&hull);
}

TEST_F(Play, TheDashBombsTheEnemiesEveryFifthOfASecond) {
    Player* p = battlePlane();
    Hull hull;
    attacks()->regiestAttackable(&hull);
    p->designerSprit(600);
    step(61);
    // A fifth of a second is 12 steps, so 61 steps hold about five bombs. The range allows for one
    // more or less, depending on when the first one falls.
    EXPECT_GE(hull.bombs, 4);
    EXPECT_LE(hull.bombs, 6);
    attacks()->removeAttackable(&hull);
}

TEST_F(Play, AWonStoryBattleFliesOutThenOpensVictory) {
    Player* p = battlePlane();
    layer->gameEnd(true);
    EXPECT_TRUE(gunsPaused(p));
    EXPECT_FALSE(ui->isPopUpFormExit("victory"));
    step(62);
    // The plane ends 100 units above the window's top edge at 1920, so it has left the screen when
    // the pop-up opens.
    EXPECT_NEAR(p->getPositionY(), 2020.f, 0.01f);
    EXPECT_TRUE(ui->isPopUpFormExit("victory"));
    EXPECT_EQ(bridge->count("hasNative"), 1);
}

TEST_F(Play, AWonArenaRunFliesOutThenOpensTheArenaUpload) {
    data->isSubscribe = true;
    // The argument 4 starts an arena run. The same gameEnd(true) then leads to the upload form and
    // not to the victory form.
    battlePlane(4);
    layer->gameEnd(true);
    step(62);
    EXPECT_TRUE(ui->isPopUpFormExit("upload"));
    EXPECT_EQ(data->uploadIsArena, 1);
    EXPECT_EQ(bridge->count("hasNative"), 0);
}

}  // namespace
