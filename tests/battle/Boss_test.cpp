// Bosses in a battle: the hit-point bars (the challenge's endless chain among them), the bomb
// cost, timed drops, the end of a challenge run, and the long death with its bursts, slow motion,
// shatter, final explosion and kill score.
#include "battle/Boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/support/EnemyFixture.h"
#include "data/HLProgressTimer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tools/lib/UILayoutWriter.h"
#include "zelmoCore/ui/UIManager.h"

namespace enemytest {
namespace {

using zelmo::Boss;
using zelmo::BossHpBar;

class Bosses : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The packaged layouts, the battle form with a bar holder "or4" when it has none.
        std::vector<std::string> sources;
        // Collects the text of each layout file in the folder. The animation list aniFiles.json is
        // left out because it is not a layout.
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(MORDAVEL_CONTENT_DIR) + "/UI")) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "aniFiles.json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string source = text.str();
            if (entry.path().filename() == "battle.json" && source.find("\"or4\"") == std::string::npos) {
                // The new element goes directly after the opening bracket of the list and ends in
                // a comma, so it relies on at least one element following it.
                const size_t at = source.find("\"elements\": [") + std::string("\"elements\": [").size();
                source.insert(
                    at,
                    R"({"name": "or4", "kind": 0, "x": 540, "y": 1750, "w": 10, "h": 10, "children": []},)");
            }
            sources.push_back(source);
        }
        // The collected sources are built into form and control data in memory and loaded into the
        // UI manager, so the packaged files are not changed. A build error stops the set-up with
        // its message.
        tools::LayoutFiles files;
        std::string error;
        ASSERT_TRUE(tools::buildLayoutFiles(sources, {"NewUI2"}, files, error)) << error;
        ASSERT_TRUE(ui->initUIDataWithText(files.form));
        ASSERT_TRUE(ui->initUIControlDataWithText(files.control));
        // The clock starts from a fixed second, and tests that need time to pass advance it by
        // hand.
        eng::Clock::setNow(1700000000);
    }

    Boss* boss(int bars = 1, int group = kBossGroup) {
        return spawn<Boss>({{.group = group, .boss = true, .bars = bars}}, 0, eng::Vec2(540.f, 1500.f));
    }
    UIBase* barHolder() { return control("or4"); }
    bool popupOpen(const std::string& name) const {
        for (UIBase* form : ui->getPopUpForms())
            if (form->getFormName() == name) return true;
        return false;
    }
    // The second argument is the hit points left after the hit, not the damage. Each call can
    // therefore put a bar at any point without working down to it.
    void hurt(Boss* b, int hp) {
        b->onEmitterHurtBy(b->getMainEmitter(), hp, b->getMainEmitter()->getMaxHp(), 5.f);
    }
};

TEST_F(Bosses, TheChallengeBarsRunDownInSegmentsAndAnEmptiedBarGivesWayToTheNextFor1000) {
    enemyBattle(3);
    Boss* b = boss(4);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(barHolder(), nullptr);
    EXPECT_TRUE(barHolder()->isVisible());
    ASSERT_TRUE(b->getCurrentBar() && b->getNextBar());
    EXPECT_EQ(b->getCurrentBar()->getImageIndex(), 0);
    EXPECT_EQ(b->getNextBar()->getImageIndex(), 1);
    EXPECT_EQ(b->getCurrentBar()->getMaxHp(), Boss::kChallengeBarHp);
    struct Case {
        int hp;
        float shown;  // on the bar that took the hit
        bool replaced;
    };
    // A bar covers 50000 points and shows (hp mod 50000 + 1) / 50000. At 100100 that is 101 /
    // 50000, or 0.202 percent; at 60000 it is 10001 / 50000, or 20.002. 149999 is the top of a
    // segment and shows 100. A bar that is nearly empty already counts as used up, so 0.202
    // percent brings the next one.
    const Case cases[] = {{149999, 100.f, false},  {100100, 0.202f, true}, {100000, 0.002f, true},
                          {60000, 20.002f, false}, {50000, 0.002f, true},  {0, 0.002f, true},
                          {1, 0.004f, true}};
    int replacements = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        BossHpBar* hit = b->getCurrentBar();
        BossHpBar* waiting = b->getNextBar();
        // A used-up bar is taken off its parent during the hit and could be freed there. Holding a
        // reference keeps it readable for the checks, and the release below gives it back.
        hit->retain();
        const int score = data->challengeHurt;
        hurt(b, c.hp);
        EXPECT_NEAR(hit->getPercentage(), c.shown, 1e-4);
        // On a change the waiting bar itself moves to the front, a new bar is hung behind it in
        // the same holder, and the score rises once by kBarScore.
        if (c.replaced) {
            ++replacements;
            EXPECT_EQ(hit->getParent(), nullptr);
            EXPECT_EQ(b->getCurrentBar(), waiting);
            EXPECT_EQ(waiting->getLocalZOrder(), Boss::kCurrentBarZ);
            EXPECT_EQ(b->getNextBar()->getParent(), barHolder());
            EXPECT_EQ(b->getNextBar()->getLocalZOrder(), Boss::kNextBarZ);
            EXPECT_EQ(data->challengeHurt - score, Boss::kBarScore);
        } else {
            EXPECT_EQ(b->getCurrentBar(), hit);
            EXPECT_EQ(data->challengeHurt, score);
        }
        hit->release();
        // Images step 1, 2, 3, 4, then 0 again.
        EXPECT_EQ(b->getNextBar()->getImageIndex(), (1 + replacements) % 5);
    }
    // The boss was made with four bars, yet after five changes there is still a bar waiting: the
    // chain does not run out.
    EXPECT_EQ(replacements, 5);
}

TEST_F(Bosses, BarImagesAreBoss2ToBoss6ByTheirIndex) {
    enemyBattle(3);
    Boss* b = boss(4);
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    const auto image = [](const BossHpBar* bar) { return bar->getProgress()->getSprite()->getTexture(); };
    EXPECT_EQ(image(b->getCurrentBar()), textures->getTextureForKey("img/boss2.png"));
    // One change moves the current index from 0 to 1 and the waiting one from 1 to 2. Index n uses
    // picture n + 2, hence boss3 over boss4.
    hurt(b, 100100);
    // The first replacement shows boss3 over boss4 waiting.
    EXPECT_EQ(image(b->getCurrentBar()), textures->getTextureForKey("img/boss3.png"));
    EXPECT_EQ(image(b->getNextBar()), textures->getTextureForKey("img/boss4.png"));
    // Guards the two checks above: keys missing from the cache would both give null and so look
    // equal.
    EXPECT_NE(textures->getTextureForKey("img/boss3.png"), textures->getTextureForKey("img/boss4.png"));
}

TEST_F(Bosses, InOtherModesTheBarRunsDownOverTheBossesOwnHitPointsInItsBars) {
    struct Case {
        int bars, hp;
        float shown;
    };
    enemyBattle(4);
    // Three bars split 10000 points into segments of 3334, and 5000 mod 3334 + 1 is 1667. With 0
    // bars the share is taken of the whole maximum, so 5000 shows 50. 10001 lies above the maximum
    // and is held at 100. With 20000 bars the segment would round down to 0, so it is kept at 1 or
    // more to avoid dividing by zero.
    for (const Case c : {Case{3, 5000, 1667.f / 3334.f * 100.f}, Case{0, 5000, 50.f}, Case{1, 10001, 100.f},
                         Case{20000, 5000, 100.f}}) {  // more bars than points: segments of 1
        SCOPED_TRACE(c.bars);
        Boss* b = boss(c.bars);
        ASSERT_EQ(b->getMainEmitter()->getMaxHp(), kBossHp);
        EXPECT_EQ(b->getNextBar(), nullptr);
        hurt(b, c.hp);
        EXPECT_NEAR(b->getCurrentBar()->getPercentage(), c.shown, 1e-3);
        b->removeFromParent();
    }
}

TEST_F(Bosses, ABombCostsAQuarterOfTheMaximumRaisedByTheVipBombBonus) {
    enemyBattle(4);
    struct Case {
        int grade, cost, damage;
    };
    // A quarter of 10000 is 2500, and the VIP bonus adds a fifth to make 3000. The damage taken is
    // not the cost itself: both pairs fit 15000 plus 15 percent of the cost, 450 for 3000 and 375
    // for 2500.
    for (const Case c : {Case{1, 3000, 15450}, Case{0, 2500, 15375}}) {
        SCOPED_TRACE(c.grade);
        data->vipGrade = c.grade;
        Boss* b = boss();
        EXPECT_EQ(b->getBombCostHp(b->getMainEmitter()), c.cost);
        // Set above the boss's maximum of 10000 because the hit takes more than 15000. With fewer
        // points the loss could not be read off in full.
        b->getMainEmitter()->setHp(20000);
        b2PolygonShape shape = zelmo::emptyCollisionShape();
        b2Transform t;
        t.SetIdentity();
        // There is no attacker and the shape is empty, so the damage cannot depend on who hits or
        // where.
        b->attackBy(nullptr, shape, t, true);
        EXPECT_EQ(20000 - b->getMainEmitter()->getHp(), c.damage);
        b->removeFromParent();
    }
    data->vipGrade = 0;
}

TEST_F(Bosses, TheDropPlanFollowsTheModeAndStoryLevelsDropOnEverySixthLevelOnly) {
    struct Case {
        int mode, levelIndex;
        Boss::DropPlan plan;
        bool drops;
    };
    // Index 12 divides by six and drops, 13 does not. The modes other than story decide without
    // the level index: 1 and 3 drop, 2 and 4 do not.
    const Case cases[] = {
        {0, 12, Boss::DropPlan::StoryEverySixth, true}, {0, 13, Boss::DropPlan::None, false},
        {1, -1, Boss::DropPlan::BossLevel, true},       {2, 3, Boss::DropPlan::None, false},
        {3, -1, Boss::DropPlan::TopPowerUps, true},     {4, -1, Boss::DropPlan::None, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.levelIndex);
        enemyBattle(c.mode, c.levelIndex);
        layer->countdownStarted = true;
        Boss* b = boss();
        EXPECT_EQ(b->getDropPlan(), c.plan);
        // Pick-ups may leave the layer before the 25 seconds are over, so each one seen at the end
        // of a second is remembered instead of counting those left at the end.
        std::set<eng::Node*> seen;
        for (int second = 0; second < 25; ++second) {
            // Sixty frames and one second of clock time go together, so timers that count frames
            // and timers that read the clock stay in step.
            step(60);
            eng::Clock::advance(1);
            for (eng::Node* child : layer->getChildren())
                if (dynamic_cast<zelmo::BuffItem*>(child)) seen.insert(child);
        }
        // The drop tick runs once a second under every plan, including None. The plan decides only
        // whether something falls.
        EXPECT_EQ(b->getDropTicks(), 25);
        EXPECT_EQ(!seen.empty(), c.drops);
        b->removeFromParent();
        layer->removeFromParent();
        step();
    }
}

TEST_F(Bosses, ChallengePickUpsFallNearTheTopAndInTheMiddleOfANarrowWindow) {
    enemyBattle(3);
    layer->countdownStarted = true;
    Boss* b = boss();
    // Shared by both windows, so a pick-up still on the layer from the wide run is not taken for a
    // new one in the narrow run.
    std::set<eng::Node*> seen;
    // Where each new pick-up starts, over 25 s.
    const auto newItems = [&] {
        std::vector<eng::Vec2> at;
        for (int frame = 0; frame < 25 * 60; ++frame) {
            step();
            if (frame % 60 == 59) eng::Clock::advance(1);
            // Looking after each frame and recording only the first sighting gives the position
            // where an item starts, before it has fallen any distance worth noting.
            for (eng::Node* child : layer->getChildren())
                if (dynamic_cast<zelmo::BuffItem*>(child) && seen.insert(child).second) {
                    EXPECT_EQ(static_cast<zelmo::BuffItem*>(child)->getType(),
                              static_cast<int>(BuffType::PowerUp));
                    at.push_back(child->getPosition());
                }
        }
        return at;
    };
    const std::vector<eng::Vec2> wide = newItems();
    ASSERT_FALSE(wide.empty());
    for (const eng::Vec2& p : wide) {
        EXPECT_TRUE(p.x >= 100.f && p.x <= 980.f) << p.x;
        EXPECT_TRUE(p.y >= 1520.f && p.y <= 1720.f) << p.y;
    }
    // In a window 180 wide, a margin of 100 on both sides would run from 100 down to 80, an empty
    // range. The item then starts in the middle, at 90.
    view->setDesignResolutionSize(180.f, 320.f, eng::ResolutionPolicy::SHOW_ALL);
    ASSERT_EQ(eng::Director::getInstance()->getWinSize().width, 180.f);
    const std::vector<eng::Vec2> narrow = newItems();
    ASSERT_FALSE(narrow.empty());
    for (const eng::Vec2& p : narrow) EXPECT_EQ(p.x, 90.f);
    b->removeFromParent();
}

TEST_F(Bosses, AtTimeUpTheBossScoresItsBarOnceWaitsFliesOffAndTheVictoryEndsTheRunInUpload) {
    enemyBattle(3);
    Boss* b = boss(4);
    // The score at time-up is the emptied share of the current bar: 100 - 50.002 is 49.998 percent
    // of 1000, which is 499.98 and is cut to 499.
    hurt(b, 125000);  // 25001 of 50000: 50.002 percent
    data->challengeHurt = 0;
    layer->timeUp = true;
    // One second covers the tick that notices the time is up. By then the boss has scored and is
    // no longer registered as target or attacker, so it can neither be hit nor do harm while it
    // waits.
    step(60);
    EXPECT_EQ(data->challengeHurt, 499);
    EXPECT_FALSE(attacks()->hasAttackable(b));
    EXPECT_FALSE(attacks()->hasAttacker(b));
    EXPECT_TRUE(b->closesChallenge());
    const float y = b->getPositionY();
    // 110 frames stay inside the 120 of the wait. The next 100 cover the rest of it and the whole
    // flight of 80 frames, a rise of 1200 to 1215 points.
    step(110);
    EXPECT_EQ(b->getPositionY(), y) << "2 s of waiting";
    step(100);
    // 15 points a frame for 80 frames (the frame-counted move also steps on its last frame).
    EXPECT_GE(b->getPositionY(), y + 80 * 15.f);
    EXPECT_LE(b->getPositionY(), y + 81 * 15.f);
    EXPECT_FALSE(barHolder()->isVisible());
    EXPECT_EQ(data->challengeHurt, 499) << "once";
    // The end of the effect is not tied to an exact frame: the loop stops when the form opens and
    // gives up after 600 frames.
    for (int i = 0; i < 600 && !popupOpen("upload"); ++i) step();
    EXPECT_TRUE(popupOpen("upload")) << "the victory effect's end ends the run";
    EXPECT_EQ(data->uploadIsArena, 0);
}

TEST_F(Bosses, ARefusedReviveEndsTheChallengeAtTheNextTickWithoutTheFlight) {
    enemyBattle(3);
    Boss* b = boss(4);
    // The plane died and the revive form offered a revive, which the player refused.
    layer->gameEnd(false);
    ASSERT_TRUE(popupOpen("revive"));
    // Both flags are set by hand to stand for the refusal. The tick that ends the run also clears
    // challengeRunOver, so it cannot end a later run.
    data->challengeRunOver = true;
    layer->timeUp = true;
    const float y = b->getPositionY();
    step(61);
    EXPECT_TRUE(popupOpen("upload"));
    EXPECT_FALSE(data->challengeRunOver);
    // 300 frames are more than the wait and the flight together, so a flight begun by mistake
    // would show in the height.
    step(300);
    EXPECT_EQ(b->getPositionY(), y);
}

TEST_F(Bosses, AChallengeWithNoBossLeftEndsAsWonTheSecondAfterItsTimeIsUpOrItsReviveWasRefused) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "revive refused" : "time up");
        enemyBattle(3);
        if (refused) {
            layer->gameEnd(false);
            data->challengeRunOver = true;
        }
        layer->timeUp = true;
        // One frame is too early for the check, which comes once a second. The 60 that follow are
        // sure to include it.
        step();
        EXPECT_FALSE(popupOpen("upload"));
        step(60);
        EXPECT_TRUE(popupOpen("upload"));
        EXPECT_FALSE(data->challengeRunOver);
        // The forms belong to the UI manager, not to the layer, so they are closed by name.
        // Otherwise the second case would find the first one's upload form already open.
        ui->removePopUpFormByName("upload");
        ui->removePopUpFormByName("revive");
        layer->removeFromParent();
        step();
    }
}

TEST_F(Bosses, TheDeathBurstsNineTimesSlowsTheGameShattersAndEndsWithTheFinalExplosion) {
    struct Case {
        int group, score;
    };
    for (const Case c : {Case{kBossGroup, kBossScore}, Case{kPlainBossGroup, 0}}) {
        SCOPED_TRACE(c.group);
        enemyBattle(4);
        Boss* b = boss(1, c.group);
        step();
        // The boss leaves the layer at the end of its death, and the reference keeps it valid for
        // the getParent() check after the loop.
        b->retain();
        const int score = data->curTempScore;
        const int actionsBefore = layer->getNumberOfRunningActions();
        const size_t piecesBefore = sprites()->getInUseCount();
        kill(b);
        EXPECT_EQ(data->bossKillCount, 1);
        EXPECT_EQ(data->killCount + data->allKillCount, 0);
        EXPECT_TRUE(groupsMade().empty()) << "no explosion group";
        EXPECT_EQ(data->curTempScore - score, c.score);
        EXPECT_FALSE(attacks()->hasAttacker(b));
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getAnimationInterval(), 0.05f);
        // Each of the nine bursts waits as its own action on the layer, and the shake is one more.
        // The loop below relies on this to time the bursts.
        EXPECT_EQ(layer->getNumberOfRunningActions(), actionsBefore + Boss::kBursts + 1);  // and the shake
        std::vector<int> ends;
        std::vector<float> intervals;
        int actions = layer->getNumberOfRunningActions();
        for (int frame = 1; frame <= 200; ++frame) {
            step();
            const int now = layer->getNumberOfRunningActions();
            // A drop in the number of running actions means that some have ended, and the frame is
            // noted once for each of them.
            for (int k = now; k < actions; ++k) ends.push_back(frame);
            actions = now;
            // Samples at frames 1, 61, 121 and 181. The game runs at 20 frames a second during the
            // first stretch, at 40 after two seconds and at 60 again after three.
            if (frame % 60 == 1) intervals.push_back(eng::Director::getInstance()->getAnimationInterval());
            // Frame 185 lies between the shatter at 180 and the removal at about 190, so the two
            // pieces are out while the boss is still on the layer.
            if (frame == 185) {
                EXPECT_EQ(b->getParent(), layer) << "3 s + 10 frames";
                EXPECT_EQ(sprites()->getInUseCount() - piecesBefore, 2u) << "the shatter after 3 s";
            }
        }
        EXPECT_EQ(b->getParent(), nullptr);
        // The shake may end on either of two frames. Bursts come every 20 frames from 11 on, so
        // none falls on 80 or 81 and only the shake is dropped.
        std::erase_if(ends, [](int f) { return f == 80 || f == 81; });  // the shake
        EXPECT_EQ(ends, (std::vector<int>{11, 31, 51, 71, 91, 111, 131, 151, 171}));
        ASSERT_EQ(intervals.size(), 4u);
        EXPECT_FLOAT_EQ(intervals[1], 1.f / 20.f);
        EXPECT_FLOAT_EQ(intervals[2], 1.f / 40.f);
        EXPECT_FLOAT_EQ(intervals[3], 1.f / 60.f);
        b->release();
        // The kill count lives in the game data and outlasts the layer, and the next case expects
        // exactly 1.
        data->bossKillCount = 0;
        layer->removeFromParent();
        step();
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.f / 60.f);
    }
}

TEST_F(Bosses, ABodyWithoutACollisionBoxShowsNoDamageNumbers) {
    enemyBattle(4);
    Boss* b = boss();
    const auto labels = [this] {
        int n = 0;
        for (eng::Node* child : layer->getChildren()) n += dynamic_cast<eng::Label*>(child) ? 1 : 0;
        return n;
    };
    // No step is made between the hits, so the first number is still on the layer and the second
    // count can be compared with the same total.
    const int before = labels();
    hurt(b, 9000);
    EXPECT_EQ(labels(), before + 1);
    // Without a box there is no place to put a number. The hit has to get by without one instead
    // of failing.
    b->getMainEmitter()->getClip()->setActionID(7, true, 0);  // an animation the file lacks: no box
    hurt(b, 8000);
    EXPECT_EQ(labels(), before + 1);
}

}  // namespace
}  // namespace enemytest
