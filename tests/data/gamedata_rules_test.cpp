// The rules of GameData's operations: stars and the star total, VIP grades and bonuses, tickets
// and rank rewards, achievements, the online-gift clock, plane attack and the hangar red dot,
// the hand-over callbacks and the pending-reward list, and indexes outside their tables.
#include <functional>
#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameDataLinks.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "gamedata_fixture.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

using gdtest::GameDataTest;
using gdtest::store;

// The fallback for a missing key. It differs from 0 and -1, which GameData does store, so a key
// that was not written cannot pass for a saved value.
constexpr int kUnset = -12345;

// Reads the store directly and not through GameData, so a test can tell a value that was written
// from one that only changed in memory.
int savedInt(const std::string& key) { return store()->getIntegerForKey(key.c_str(), kUnset); }
std::string savedText(const std::string& key) { return store()->getStringForKey(key.c_str(), "<unset>"); }

// Counts deliveries of one refresh event to a control of our own.
class RefreshCounter {
public:
    // The registered lambda holds `this`, so the counter has to stay at one address for as long as
    // the registration lives. The control serves as the registration's owner, which is how the
    // destructor finds it again.
    explicit RefreshCounter(const std::string& name) : owner_(new UIBase()) {
        SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName(name, owner_, [this] { ++count; });
    }
    ~RefreshCounter() {
        // The registration goes before the control is released, because it refers to both the
        // control and this counter. The check avoids asking for the manager when there is none.
        if (SingletonT<UIManager>::hasInstance()) SingletonT<UIManager>::getInstance()->removeUIRefreshFunctionsOf(owner_);
        // Gives up the reference that came with `new` in the constructor.
        owner_->release();
    }
    int count = 0;

private:
    UIBase* owner_;
};

// Runs n frames of 1/60 s by hand. Refresh events and the plane report are checked after such a
// step, since they arrive with a frame and not inside the setter call.
void stepFrames(int n) {
    auto* director = eng::Director::getInstance();
    director->startAnimation();
    for (int i = 0; i < n; ++i) director->stepFrame(1.0f / 60);
}

class GameDataRules : public GameDataTest {};

// ---- Stars ----

TEST_F(GameDataRules, KillPercentGivesStars) {
    auto* gd = loaded();
    // Each band is tested at its edges: exactly 100 gives 3 stars, 80 to 99 give 2, 50 to 79 give
    // 1, and less gives none. 101 is not 100 and lands in the 2-star band.
    const std::pair<int, int> cases[] = {{100, 3}, {101, 2}, {99, 2}, {80, 2}, {79, 1}, {50, 1}, {49, 0}, {0, 0}, {-5, 0}};
    for (const auto& [percent, stars] : cases) {
        // The same level and difficulty take all the cases, so the first one sets the best to 3
        // and the later, weaker runs must not lower it.
        gd->setLevelKillPercent(1, 2, percent);
        EXPECT_EQ(gd->runStars, stars) << percent;
    }
    EXPECT_EQ(gd->getLevelKillPercent(1, 2), 3);  // the best is kept
}

TEST_F(GameDataRules, StarTotalSkipsEverySixthLevelAndCountsOnlyImprovements) {
    auto* gd = loaded();
    // Level 12 is a multiple of 6: its stars are saved for the level but stay out of the total.
    gd->setLevelKillPercent(12, 0, 100);
    EXPECT_EQ(gd->getLevelKillPercent(12, 0), 3);
    EXPECT_EQ(gd->normalStarCount, 0);

    gd->setLevelKillPercent(3, 0, 85);  // 2 stars
    EXPECT_EQ(gd->normalStarCount, 2);
    gd->setLevelKillPercent(3, 0, 55);  // fewer: nothing changes
    EXPECT_EQ(gd->normalStarCount, 2);
    EXPECT_EQ(gd->getLevelKillPercent(3, 0), 2);
    // runStars describes the latest run, so it drops to 1 while the saved best stays at 2.
    EXPECT_EQ(gd->runStars, 1);
    gd->setLevelKillPercent(3, 0, 100);  // one more
    // Only the gain over the old best is added: 3 - 2 = 1, so the total goes from 2 to 3.
    EXPECT_EQ(gd->normalStarCount, 3);
    gd->setLevelKillPercent(3, 1, 60);  // another difficulty adds
    EXPECT_EQ(gd->normalStarCount, 4);
    EXPECT_EQ(savedInt("normalStarCount"), 4);
    // The key ends in the level minus one, then the difficulty: level 3 gives "20" and "21". Their
    // 3 and 1 stars make up the total of 4.
    EXPECT_EQ(savedInt("LevelKillPercent20"), 3);
    EXPECT_EQ(savedInt("LevelKillPercent21"), 1);
}

TEST_F(GameDataRules, FirstStarUnlocksTheFirstLeftWingman) {
    auto* gd = loaded();
    auto* wingmen = SingletonT<WingmanManager>::getInstance();
    wingmen->load();
    gd->setLevelKillPercent(6, 0, 100);  // a boss stage: no star counts
    EXPECT_FALSE(wingmen->leftUnlocked.test(0));
    gd->setLevelKillPercent(5, 0, 10);   // no star
    EXPECT_FALSE(wingmen->leftUnlocked.test(0));
    // 50 is the lowest percentage that earns a star, so this is the smallest result that can
    // unlock the wingman.
    gd->setLevelKillPercent(5, 0, 50);
    EXPECT_TRUE(wingmen->leftUnlocked.test(0));
}

TEST_F(GameDataRules, BestScoresKeepTheHighestAndWriteOnlyWhenRaised) {
    auto* gd = loaded();
    // Level 5, difficulty 1 is saved under "41", the level counted from zero and then the
    // difficulty.
    gd->setLevelBestScore(5, 1, 900);
    EXPECT_EQ(savedInt("LevelBestScore41"), 900);
    store()->setIntegerForKey("LevelBestScore41", 7);  // a marker: an equal or lower score must not write
    gd->setLevelBestScore(5, 1, 900);
    gd->setLevelBestScore(5, 1, 100);
    EXPECT_EQ(savedInt("LevelBestScore41"), 7);
    // The getter answers from memory: it still gives 900 although the store now holds the marker
    // 7.
    EXPECT_EQ(gd->getLevelBestScore(5, 1), 900);
    EXPECT_EQ(gd->getLevelBestScore(6, 1), 0);

    // Boss levels are numbered the same way: level 21, difficulty 2 becomes "202".
    gd->setBossBestScore(21, 2, 50);
    EXPECT_EQ(savedInt("BossBestScore202"), 50);
    gd->setEndlessBestScore(10);
    gd->setEndlessBestScore(5);
    EXPECT_EQ(gd->endlessBestScore, 10);
    EXPECT_EQ(savedInt("endlessBestScore"), 10);
}

TEST_F(GameDataRules, HarderDifficultiesOpenOneAfterTheOther) {
    auto* gd = loaded();
    EXPECT_FALSE(gd->isUnluckTwoLevelMode(4, 1));
    // Passing difficulty d opens d + 1: a pass on 0 opens 1 but not yet 2.
    gd->setIsPassLevelMode(4, 0);
    EXPECT_TRUE(gd->isUnluckTwoLevelMode(4, 1));
    EXPECT_FALSE(gd->isUnluckTwoLevelMode(4, 2));
    gd->setIsPassLevelMode(4, 1);
    EXPECT_TRUE(gd->isUnluckTwoLevelMode(4, 2));
    // One digit per difficulty with difficulty 0 on the right, so passes on 0 and 1 read "011".
    // The 3 in the key is level 4 minus one.
    EXPECT_EQ(savedText("ispassmode3"), "011");
    EXPECT_FALSE(gd->isUnluckTwoLevelMode(4, 0));  // outside 1-3
    EXPECT_FALSE(gd->isUnluckTwoLevelMode(4, 4));
}

TEST_F(GameDataRules, TriStateResetsStoreZeroOrMinusOne) {
    auto* gd = loaded();
    // Takes no amount: each call adds one, so two calls store 2.
    gd->setNormalFailCount();
    gd->setNormalFailCount();
    EXPECT_EQ(savedInt("normalFailCount"), 2);
    // The argument picks the value to store: true gives 0, as popPlaneCount shows below, and false
    // gives -1.
    gd->resetNormalFailCount(false);
    EXPECT_EQ(savedInt("normalFailCount"), -1);
    gd->resetPopFire3Count(false);
    gd->resetPopPLaneCount(true);
    EXPECT_EQ(savedInt("popFire3Count"), -1);
    EXPECT_EQ(savedInt("popPlaneCount"), 0);
}

// ---- VIP, tickets, ranks ----

TEST_F(GameDataRules, VipGradeFollowsPointsAndNeverFalls) {
    auto* gd = loaded();
    RefreshCounter vipUi("updateVipUI");
    // The argument is added to the points and does not replace them: 99 + 1 reaches the 100 that
    // grade 1 needs.
    gd->setVipPiontCount(99);
    EXPECT_EQ(gd->vipGrade, 0);
    gd->setVipPiontCount(1);  // exactly the need of grade 1
    EXPECT_EQ(gd->vipGrade, 1);
    stepFrames(1);
    EXPECT_EQ(vipUi.count, 1);

    gd->setVipPiontCount(250);  // 350: skips to grade 3 in one call
    EXPECT_EQ(gd->vipGrade, 3);
    EXPECT_EQ(savedInt("vipGrade"), 3);
    stepFrames(1);
    // Rising two grades in one call brings one more refresh, not two.
    EXPECT_EQ(vipUi.count, 2);

    gd->setVipPiontCount(-300);  // points may fall, the grade may not
    EXPECT_EQ(gd->vipPiontCount, 50);
    EXPECT_EQ(gd->vipGrade, 3);
    stepFrames(1);
    // 350 - 300 leaves 50 points, under the need of grade 1. The grade did not change, so no
    // refresh follows.
    EXPECT_EQ(vipUi.count, 2);
}

TEST_F(GameDataRules, VipBonusComesFromTheRowOfTheGrade) {
    auto* gd = loaded();
    EXPECT_EQ(gd->getVipBuffAddValue(VipBuff::InvincibleTime), 0);  // grade 0
    // The needs come from the fixture's table, so the test moves to a grade without repeating its
    // point count.
    gd->setVipPiontCount(gdtest::vipNeed(1));
    EXPECT_EQ(gd->getVipBuffAddValue(VipBuff::InvincibleTime), 2);
    EXPECT_EQ(gd->getVipBuffAddValue(VipBuff::BombDamage), 0);  // not listed
    // Points add up, so only the difference between the two needs is given, which lands exactly on
    // grade 2.
    gd->setVipPiontCount(gdtest::vipNeed(2) - gdtest::vipNeed(1));
    // Bonuses do not build up over the grades: the 2 from the row of grade 1 is gone because the
    // row of grade 2 does not list this bonus.
    EXPECT_EQ(gd->getVipBuffAddValue(VipBuff::InvincibleTime), 0);
}

TEST_F(GameDataRules, DailyArenaTicketsComeFromTheVipBonus) {
    auto* gd = loaded();
    gd->resetArenaTicketCount();
    EXPECT_EQ(gd->arenaTicket, 3);
    EXPECT_EQ(gd->arenaExtraTicket, 5);
    gd->setVipPiontCount(gdtest::vipNeed(6));
    gd->resetArenaTicketCount();
    // The reset replaces the count and does not add to it: 6 at this grade, not 3 + 6 = 9.
    EXPECT_EQ(gd->arenaTicket, 6);
    EXPECT_EQ(savedInt("arenaTicket"), 6);
    gd->resetChallengeTicketCount();
    // At the same grade the challenge tickets are still 3, so the bonus that raised the arena
    // tickets does not reach them.
    EXPECT_EQ(savedInt("challengeTicket"), 3);
    EXPECT_EQ(savedInt("challengeExtraTicket"), 5);
    // The argument is a change in the count: 6 - 4 = 2.
    gd->setArenaTicketCount(-4);  // not clamped
    EXPECT_EQ(savedInt("arenaTicket"), 2);
}

TEST_F(GameDataRules, RanksMapToRankRewardRows) {
    // Ranks 1 to 3 have a row each. After that a row covers a band, given here by its first and
    // last rank: 4-10, 11-20, 21-30, 31-40, 41-60, 61-80 and 81-100. Any rank above 100 shares row
    // 10, and a rank below 1 has no row, shown as -1.
    const std::pair<int, int> cases[] = {{-3, -1}, {0, -1}, {1, 0},  {2, 1},  {3, 2},   {4, 3},   {10, 3},
                                         {11, 4},  {20, 4}, {21, 5}, {30, 5}, {31, 6},  {40, 6},  {41, 7},
                                         {60, 7},  {61, 8}, {80, 8}, {81, 9}, {100, 9}, {101, 10}, {5000, 10}};
    for (const auto& [rank, row] : cases) EXPECT_EQ(GameData::rankRewardRow(rank), row) << rank;

    auto* gd = loaded();
    using V = std::vector<int>;
    // Rank 0 has no row, yet both getters return a list with the single entry 1 instead of an
    // empty one.
    EXPECT_EQ(gd->getChallengeAndArenaReward(0), V{1});
    EXPECT_EQ(gd->getChallengeAndArenaRewwardTimes(0), V{1});
    EXPECT_EQ(gd->getChallengeAndArenaReward(10), V{40});  // row 3
    EXPECT_EQ(gd->getChallengeAndArenaRewwardTimes(11), V{6});  // row 4
    EXPECT_EQ(gd->getChallengeAndArenaReward(101), V{110});  // row 10
}

// ---- Daily counters and achievements ----

TEST_F(GameDataRules, DailyCounterZeroResetsOtherAmountsAdd) {
    auto* gd = loaded();
    gd->setDailyNumManager(3, 5);
    gd->setDailyNumManager(3, 2);
    EXPECT_EQ(gd->getDailyNumManager(3), 7);
    EXPECT_EQ(savedInt("playnormalcount"), 7);
    // An amount of 0 is the reset command, so a caller cannot use it to mean "add nothing": the 7
    // is lost.
    gd->setDailyNumManager(3, 0);
    EXPECT_EQ(savedInt("playnormalcount"), 0);
    // A negative amount is added like any other and may take the counter below zero.
    gd->setDailyNumManager(18, -2);
    EXPECT_EQ(savedInt("completOnlineGift"), -2);
    gd->setDailyNumManager(DailyTaskType::PlayEndless, 1);  // the battle's endless-wave count
    EXPECT_EQ(savedInt("playendlesscount"), 1);
    EXPECT_EQ(gd->getDailyNumManager(DailyTaskType::PlayEndless), 1);
    // 18 was accepted above and 19 is the first code past the end. For unknown codes the setter
    // does nothing and the getter answers -1.
    for (int code : {19, -1, 1000}) {
        gd->setDailyNumManager(code, 5);
        EXPECT_EQ(gd->getDailyNumManager(code), -1) << code;
    }
}

TEST_F(GameDataRules, AchievementLevelStopsOnTheLastGrade) {
    auto* gd = loaded();
    EXPECT_EQ(gd->getAchievementLevel(0), 0);
    EXPECT_FALSE(gd->getAchievementComplete(0));
    // Collects the current grade and moves to the next one. Kind 0 has three grades, so its level
    // runs 0, 1, 2 and stays there.
    gd->setAchievementComplete(0);
    EXPECT_EQ(gd->getAchievementLevel(0), 1);
    EXPECT_FALSE(gd->getAchievementComplete(0));
    gd->setAchievementComplete(0);
    gd->setAchievementComplete(0);  // the last of three grades
    // The level was already 2 before the third call, so the level alone does not show that the
    // last grade is collected. getAchievementComplete tells the two states apart.
    EXPECT_EQ(gd->getAchievementLevel(0), 2);
    EXPECT_TRUE(gd->getAchievementComplete(0));
    // The key is the kind followed by the grade: kind 0, grade 2.
    EXPECT_EQ(savedInt("achievementcomplete02"), 1);
    gd->setAchievementComplete(0);  // collecting again rewrites the last cell only
    EXPECT_EQ(gd->getAchievementLevel(0), 2);

    // The pointer is taken anew because the restart hands back the GameData to use from here on.
    // Its level has to be rebuilt from the saved grade cells.
    gd = restart();
    EXPECT_EQ(gd->getAchievementLevel(0), 2);
    EXPECT_TRUE(gd->getAchievementComplete(0));
    EXPECT_EQ(gd->getAchievementLevel(1), 0);
}

TEST_F(GameDataRules, AchievementKindsWithoutGradesOrOutOfRangeTouchNothing) {
    auto* gd = loaded();
    for (int kind : {3, 9, 10, -1, 100}) {
        gd->setAchievementComplete(kind);
        EXPECT_FALSE(gd->getAchievementComplete(kind)) << kind;
        EXPECT_EQ(gd->getAchievementLevel(kind), 0) << kind;
    }
    // These are the keys that grade 0 of kind 3 and of kind 10 would use.
    EXPECT_FALSE(store()->isKeyPresent("achievementcomplete30"));
    EXPECT_FALSE(store()->isKeyPresent("achievementcomplete100"));
}

TEST_F(GameDataRules, LoadedAchievementLevelsNeverPassTheGrades) {
    // A store where every grade of kind 2 (one grade) and of kind 1 (two grades) is collected.
    store()->setIntegerForKey("achievementcomplete20", 1);
    store()->setIntegerForKey("achievementcomplete10", 1);
    store()->setIntegerForKey("achievementcomplete11", 1);
    store()->setIntegerForKey("achievementcomplete30", 1);  // kind 3 has no grades: ignored
    // The keys have to be in the store before this call, since loading is what turns the collected
    // cells into levels.
    auto* gd = loaded();
    EXPECT_EQ(gd->getAchievementLevel(2), 0);
    EXPECT_TRUE(gd->getAchievementComplete(2));
    // Both grades are collected, but the level stops at the last index, 2 - 1 = 1, and does not
    // become 2.
    EXPECT_EQ(gd->getAchievementLevel(1), 1);
    EXPECT_TRUE(gd->getAchievementComplete(1));
    EXPECT_FALSE(gd->getAchievementComplete(3));
}

// ---- Online-gift clock and elapsed-time getters ----

TEST_F(GameDataRules, OnlineTimeLeftNeverGoesNegative) {
    auto* gd = loaded();
    const int64_t now = gamedata_links::nowSeconds();
    gd->setOnlineTime(60);
    // 100 seconds have passed on a 60-second gift: 60 - 100 is below zero, so 0 is saved.
    gd->setStartOnlineCountTime(now - 100);
    gd->saveExitGameOnlineTime();
    EXPECT_EQ(savedInt("saveOnlineTime"), 0);

    gd->setOnlineTime(600);
    gd->setStartOnlineCountTime(gamedata_links::nowSeconds() - 100);
    gd->saveExitGameOnlineTime();
    // 600 - 100 leaves 500. One second less is accepted because the clock may tick between setting
    // the stamp and saving.
    EXPECT_GE(savedInt("saveOnlineTime"), 499);
    EXPECT_LE(savedInt("saveOnlineTime"), 500);
}

TEST_F(GameDataRules, ComingBackRestartsTheClockAndRestoresTheSavedTime) {
    auto* gd = loaded();
    gd->setStartOnlineCountTime(gamedata_links::nowSeconds() - 1000);
    gd->onlineClockRestart = true;  // set when the app returns to the foreground
    // The flag makes this call restart the count, so the 1000 seconds spent away are dropped. It
    // works once: the call also clears it.
    EXPECT_LE(gd->getPassedTime(), 1);
    EXPECT_FALSE(gd->onlineClockRestart);

    // The 30 seconds saved earlier must win over the 999 set next, because the restore flag is up
    // when the time is saved.
    gd->saveOnlineTime = 30;
    gd->setOnlineTime(999);
    gd->onlineTimeRestore = true;
    gd->setStartOnlineCountTime(gamedata_links::nowSeconds());
    gd->saveExitGameOnlineTime();
    EXPECT_EQ(savedInt("onlineGiftTime"), 30);
    // The restored 30 less the second that may have passed since the stamp.
    EXPECT_GE(savedInt("saveOnlineTime"), 29);
    EXPECT_FALSE(gd->onlineTimeRestore);
}

TEST_F(GameDataRules, OnlineStagesComeFromTheTableAndResetToTheFirst) {
    auto* gd = loaded();
    for (int i = 0; i < GameData::kOnlineStageCount; ++i) EXPECT_EQ(gd->onlineStageTimes[i], gdtest::onlineStage(i));
    gd->setCurOnlineIndex();
    gd->setCurOnlineIndex();
    // Leaves an index and a time that differ from the first stage, so the reset has something to
    // put back.
    gd->setOnlineTime(5);
    gd->resetOnlineIndexAndTime();
    EXPECT_EQ(savedInt("onlineGiftIndex"), 0);
    EXPECT_EQ(savedInt("onlineGiftTime"), gdtest::onlineStage(0));
}

TEST_F(GameDataRules, ElapsedGettersCountFromTheirStamps) {
    auto* gd = loaded();
    const int64_t now = gamedata_links::nowSeconds();
    gd->setNormalBoxTime(now - 50);
    gd->setLotteryTime(now - 3600);
    gd->setShopStartWatchADTime(now);
    // In spite of the names, these getters return the seconds passed since the stamp, not the
    // seconds left. The margin of 1 allows for a tick of the clock.
    EXPECT_NEAR(gd->getNormalBoxRemianTime(), 50, 1);
    EXPECT_NEAR(gd->getLotteyTime(), 3600, 1);
    EXPECT_NEAR(gd->getShopWatchADRemianTime(), 0, 1);
    EXPECT_EQ(savedText("normalboxtime"), saved::timeToText(now - 50));
}

// ---- Planes ----

TEST_F(GameDataRules, PowerAttackGrowsWithTheLevelAndTrialsFlyAtLevel25) {
    auto* gd = loaded();
    EXPECT_EQ(gd->getPowerAttack(0, 1000), 1000);  // level 0
    gd->setPowerLevel(0);
    EXPECT_NEAR(gd->getPowerAttack(0, 1000), 1050, 1);  // 5 % base
    gd->setPowerLevel(0);
    gd->setPowerLevel(0);
    // Three upgrades make level 3: 5 % for the first level and 2 % for each of the two after it,
    // so 1000 becomes 1090.
    EXPECT_NEAR(gd->getPowerAttack(0, 1000), 1090, 1);  // + 2 x 2 %
    gd->planeTrial = true;
    // 5 % + 24 x 2 % = 53 %, hence 1530. Plane 7 below was not upgraded here and gets the same
    // result.
    EXPECT_NEAR(gd->getPowerAttack(0, 1000), 1530, 1);  // level 25 whatever is saved
    EXPECT_NEAR(gd->getPowerAttack(7, 1000), 1530, 1);
}

TEST_F(GameDataRules, RedDotNeedsAnAffordableUpgradeOfAnOwnedPlane) {
    auto* gd = loaded();
    auto* eco = SingletonT<ECOManager>::getInstance();
    eco->coins = 0;
    eco->jewels = 0;
    EXPECT_FALSE(gd->isCanShowPoint());
    // One coin short of the price, with no jewels to pay instead.
    eco->coins = gdtest::planeGold(0) - 1;
    EXPECT_FALSE(gd->isCanShowPoint());
    eco->coins = gdtest::planeGold(0);  // plane 0 at level 0: 100 % of its upgrade gold
    EXPECT_TRUE(gd->isCanShowPoint());

    eco->coins = 0;
    // Either currency is enough: here jewels alone turn the dot on.
    eco->jewels = 1;  // the jewel price is 10 x 5 % = 0, but never below 1
    EXPECT_TRUE(gd->isCanShowPoint());

    // Locked planes and planes at the top level never show the dot.
    eco->coins = 1 << 30;
    eco->jewels = 1 << 30;
    // Planes 0 to 2 are the ones owned after a fresh load. With all three at level 25 there is
    // nothing left to upgrade, however much money there is.
    for (int n = 0; n < 3; ++n) gd->planepowerlevel[n] = 25;
    EXPECT_FALSE(gd->isCanShowPoint());
    gd->planepowerlevel[1] = 24;
    EXPECT_TRUE(gd->isCanShowPoint());
}

TEST_F(GameDataRules, UnlockingAPlaneSavesTheSetAndReportsOnTheNextTick) {
    // The report is looked for in both the bridge calls and the log, so the test holds whichever
    // of the two carries it.
    auto bridge = std::make_shared<RecordingBridge>();
    bridge->presentAll();
    auto previous = PlatformBridge::install(bridge);
    std::vector<std::string> lines;
    auto oldSink = eng::setLogSink([&](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto previousLevel = eng::logLevel();
    // Lets debug lines through to the sink, which might otherwise not see the report.
    eng::setLogLevel(eng::LogLevel::Debug);
    // Counts afresh on each call, over the calls and lines gathered so far. Plane index 5 is
    // reported as number 6, counted from one.
    auto reported = [&] {
        int n = 0;
        for (const auto& c : bridge->calls) n += c.find("view,upgrade,plane,6") != std::string::npos;
        for (const auto& l : lines) n += l.find("view,upgrade,plane,6") != std::string::npos;
        return n;
    };

    auto* gd = loaded();
    gd->setPlaneUnclock(5);
    const std::string text = savedText("planeunclockstatus");
    // One digit for each of the 14 planes with plane 0 on the right, so plane n stands at position
    // 13 - n and plane 5 at 8. The three ones at the end are the planes owned from the start.
    EXPECT_EQ(text, "00000000100111");
    EXPECT_EQ(text[8], '1');
    EXPECT_TRUE(gd->planeunclockstatus.test(5));
    // The unlock is saved at once, but the report waits for the next frame.
    EXPECT_EQ(reported(), 0);
    stepFrames(1);
    EXPECT_EQ(reported(), 1);

    // Level, sink and bridge are global and would carry over into later tests. The sink also
    // writes to the local `lines`, so it must be gone before this function returns. The checks
    // above use EXPECT, which carries on after a failure, so these lines are still reached.
    eng::setLogLevel(previousLevel);
    eng::setLogSink(oldSink);
    PlatformBridge::install(previous);
}

TEST_F(GameDataRules, SpecialSkillLevelsSurviveARestart) {
    auto* gd = loaded();
    gd->setSpecialSkillLevel(1, 12);
    gd->setSpecialSkillLevel(1, 12);
    gd->setSpecialSkillLevel(1, 3);
    // The key joins plane 1 and skill 12. Each call raises the level by one, so two calls give 2.
    EXPECT_EQ(savedInt("specialSkill112"), 2);
    gd = restart();
    EXPECT_EQ(gd->getSpecialSkillLevel(1, 12), 2);
    EXPECT_EQ(gd->getSpecialSkillLevel(1, 3), 1);
    EXPECT_EQ(gd->getSpecialSkillLevel(1, 4), 0);
    EXPECT_EQ(gd->getSpecialSkillLevel(99, 1), 0);
}

// ---- Hand-over ----

TEST_F(GameDataRules, DisplaySettersStoreAndCallWhatIsInstalled) {
    auto* gd = loaded();
    // With no callback set, the setter must still store the value and not fail.
    gd->setCurWave(4);  // nothing installed
    EXPECT_EQ(gd->curWave, 4);

    std::vector<int> scores;
    int bombs = 0;
    int menus = 0;
    gd->scoreCallback = [&](int total) { scores.push_back(total); };
    gd->bombCallback = [&] { ++bombs; };
    gd->changeMainMenuCallback = [&] { ++menus; };
    gd->setCurTempScore(500);
    gd->setCurTempScore(-200);
    // The argument is a change in the score, but the callback receives the running total: 500,
    // then 500 - 200 = 300.
    EXPECT_EQ(scores, (std::vector<int>{500, 300}));
    gd->setChangeGameBomb();
    gd->setChangeMainMenu();
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(menus, 1);
    int power = -1;
    gd->powerCallback = [&](int level) { power = level; };
    gd->setCurPowerWave(7);
    EXPECT_EQ(power, 7);
}

TEST_F(GameDataRules, PendingRewardsKeepTheFirstAmountOfAType) {
    auto* gd = loaded();
    gd->setRewardTypeAndNum(0, 100);
    // The type is already pending, so this amount is dropped: it neither replaces the 100 nor adds
    // up to 150.
    gd->setRewardTypeAndNum(0, 50);
    gd->setRewardTypeAndNum(1, 5);
    // ASSERT ends the test here if the size is wrong, before the lookups below rely on both
    // entries.
    ASSERT_EQ(gd->pendingRewards.size(), 2u);
    EXPECT_EQ(gd->pendingRewards.at(0), 100);
    EXPECT_EQ(gd->pendingRewards.at(1), 5);
}

TEST_F(GameDataRules, LoadClearsTheChosenPropsTipAndChargeFlags) {
    // Takes the object without the fixture's loaded(), because the values have to be set before
    // the load() that should clear them.
    auto* gd = SingletonT<GameData>::getInstance();
    gd->setPropType(0, true);
    gd->setPropType(3, true);
    gd->tipId = 42;
    gd->setChargeFlag(7);
    gd->load();
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(gd->getPropType(p));
    EXPECT_EQ(gd->tipId, 0);
    EXPECT_FALSE(gd->getChargeFlag(7));
    // 199 is the last flag that can be set. 200 and -1 are ignored, and reading 200 gives false.
    gd->setChargeFlag(199);
    gd->setChargeFlag(200);
    gd->setChargeFlag(-1);
    EXPECT_TRUE(gd->getChargeFlag(199));
    EXPECT_FALSE(gd->getChargeFlag(200));
    // Clears the flags without a full load.
    gd->clearChargeFlags();
    EXPECT_FALSE(gd->getChargeFlag(199));
}

// ---- Indexes outside their tables ----

struct OutOfRange {
    // Printed with a failed check to show which row of the table it came from.
    const char* what;
    std::function<void(GameData&)> call;
    std::vector<std::string> untouched;  // keys the call must not write
};

TEST_F(GameDataRules, IndexesOutsideTheirTablesChangeNothing) {
    // Most rows sit just past one end of a table. Each names the key the setter would write if it
    // used the index unchecked: level 0 becomes index -1, so with difficulty 0 the stars would go
    // to "LevelKillPercent-10".
    const OutOfRange cases[] = {
        {"pass -1", [](GameData& g) { g.addPlaneShipCount(-1, 1); }, {"planeshipcount-1"}},
        {"pass 11", [](GameData& g) { g.addPlaneShipCount(11, 1); }, {"planeshipcount11"}},
        {"power level -1", [](GameData& g) { g.setPowerLevel(-1); }, {"planepowerlevel-1"}},
        {"power level 14", [](GameData& g) { g.setPowerLevel(14); }, {"planepowerlevel14"}},
        {"unlock -1", [](GameData& g) { g.setPlaneUnclock(-1); }, {"planeunclockstatus"}},
        {"unlock 14", [](GameData& g) { g.setPlaneUnclock(14); }, {"planeunclockstatus"}},
        {"unlock tip 14", [](GameData& g) { g.setIsPopUnluckTip(14); }, {"popupUnluckPlane"}},
        {"tutorial 0", [](GameData& g) { g.setIsLevelTeached(0); }, {"propteachlevel"}},
        {"tutorial 79", [](GameData& g) { g.setIsLevelTeached(79); }, {"propteachlevel"}},
        {"pass level 0", [](GameData& g) { g.setIsPassLevelMode(0, 0); }, {"ispassmode-1"}},
        {"pass level 129", [](GameData& g) { g.setIsPassLevelMode(129, 0); }, {"ispassmode128"}},
        {"pass difficulty 3", [](GameData& g) { g.setIsPassLevelMode(1, 3); }, {"ispassmode0"}},
        {"best score difficulty -1", [](GameData& g) { g.setLevelBestScore(1, -1, 5); }, {"LevelBestScore0-1"}},
        {"stars level 0", [](GameData& g) { g.setLevelKillPercent(0, 0, 100); }, {"LevelKillPercent-10", "normalStarCount"}},
        {"boss level 22", [](GameData& g) { g.setBossBestScore(22, 0, 5); }, {"BossBestScore210"}},
        {"boss pass -1", [](GameData& g) { g.setIsPassBossMode(1, -1); }, {"passbossmode0"}},
        {"daily task 19", [](GameData& g) { g.setDailyTaskComplete(19); }, {"dailytaskcomplete"}},
        {"daily task -1", [](GameData& g) { g.setDailyTaskComplete(-1); }, {"dailytaskcomplete"}},
        {"exp box 3", [](GameData& g) { g.setAccDailyTaskReward(3); }, {"accdailytaskreward"}},
        {"vip once 10", [](GameData& g) { g.setIsGetVipOnceReward(10); }, {"vipOnceReward"}},
        {"free vip 24", [](GameData& g) { g.setFreeVipProgress(24); }, {"freeVipProgress"}},
        {"subscribe type 2", [](GameData& g) { g.setSubscribeType(2); }, {"subscribeType"}},
        {"super gift -1", [](GameData& g) { g.setSuperGift(-1); }, {"superGift"}},
        {"seasonal gift 3", [](GameData& g) { g.setHalloweenGift(3); }, {"halloweenGift"}},
        {"prop 4", [](GameData& g) { g.setPropCount(4, 1); }, {"propbombcount", "propFire3Count"}},
        {"special skill plane 14", [](GameData& g) { g.setSpecialSkillLevel(14, 1); }, {"specialSkill141"}},
    };
    // All rows run on this one object and store. The test depends on loading leaving the listed
    // keys absent, and a key written by one row would also fail later rows that list it.
    auto* gd = loaded();
    for (const auto& c : cases) {
        c.call(*gd);
        for (const auto& key : c.untouched) EXPECT_EQ(store()->isKeyPresent(key), false) << c.what << ": " << key;
    }
    // The store checks do not see changes in memory, so the owned planes must still be the
    // starting 0 to 2 and the star total 0.
    EXPECT_EQ(gd->planeunclockstatus.to_ulong(), 0b111u);
    EXPECT_EQ(gd->normalStarCount, 0);
    // Reading outside a table is allowed too and gives false or 0.
    EXPECT_FALSE(gd->getPropType(-1));
    EXPECT_FALSE(gd->getIsLevelTeached(0));
    EXPECT_FALSE(gd->isDailyTaskComplete(19));
    EXPECT_EQ(gd->getLevelBestScore(200, 0), 0);
    EXPECT_EQ(gd->getPropCount(9), 0);
}

}  // namespace
