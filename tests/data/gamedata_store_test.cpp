// The store contract: every setter writes its key and flushes before it returns. Each case runs
// in a child process that loads the state, calls one setter and dies at once without any
// clean-up; what the parent then finds in the store is what a crash right after the call keeps.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "gamedata_fixture.h"

namespace {

using gdtest::GameDataTest;

// A case has to spell text as Text{...}. A bare literal is a pointer, and pointers convert to
// bool, so beside a bool alternative it could be taken as true.
struct Text {
    std::string value;
};
using Expected = std::variant<int, bool, float, Text>;

// One setter call and the one key checked after it. A setter that writes two keys needs a row for
// each: setUnclaimedReward(3, 40) appears once for the type, 3, and once for the number, 40.
struct Case {
    const char* key;
    std::function<void(GameData&)> call;
    // The alternative held here picks the getter used for the check, so its type matters as much
    // as its value: musicswitch expects the int 0, not false.
    Expected expected;
};

// Serves the failure trace only. get_if answers null unless its alternative is held, so by the
// last line only Text is left for std::get. 4.99f comes out as "float 4.990000", since to_string
// prints six decimals.
std::string describe(const Expected& e) {
    if (auto* i = std::get_if<int>(&e)) return "int " + std::to_string(*i);
    if (auto* b = std::get_if<bool>(&e)) return *b ? "bool true" : "bool false";
    if (auto* f = std::get_if<float>(&e)) return "float " + std::to_string(*f);
    return "text \"" + std::get<Text>(e).value + "\"";
}

// Splits each check between two processes: the child changes the state, and the parent judges by
// the store alone. Both helpers return void because the ASSERT macros leave a function with a
// plain return; a failed one ends the helper, not the test that called it.
class GameDataStore : public GameDataTest {
protected:
    // Runs the call in a child that exits without flushing or closing anything.
    void crashAfter(const std::function<void(GameData&)>& call) {
        // Starts from an empty folder, so a value kept by an earlier case cannot pass for this
        // one's. Rows share keys: shopWatchAdCount is expected as -1 and then as 5, and setters
        // that count up reach 1 only from a clean start.
        zelmo::restartGameProcess([this] {
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
        });
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            gdtest::fillDesignTables();
            auto* gd = SingletonT<GameData>::getInstance();
            // Loaded before the call, so a setter that adds to a value or sets one flag works on
            // what an empty store reads as: setPlaneUnclock(13) has to keep the three lowest
            // flags, which are set from the start.
            gd->load();
            call(*gd);
            // _exit skips static destructors, atexit handlers and stream flushing, so writes still
            // held in the process are lost. What was already handed to the operating system
            // survives, so this covers the death of the process, not a power cut.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WEXITSTATUS has a meaning only once WIFEXITED is true, hence the order. A child that
        // died by a signal or left with another status is reported here, apart from any missing
        // key.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The parent's own game state and store date from before the fork, so they are started
        // afresh to see what the child left on disk.
        zelmo::restartGameProcess();
    }

    // Reads the raw key rather than going through GameData, whose defaults could hide a lost
    // write. Presence is asserted first, because a getter alone cannot tell a saved value from its
    // fallback.
    static void expectStored(const char* key, const Expected& e) {
        auto* s = gdtest::store();
        ASSERT_TRUE(s->isKeyPresent(key)) << key << " was not kept";
        if (auto* i = std::get_if<int>(&e)) {
            EXPECT_EQ(s->getIntegerForKey(key, -777), *i) << key;
        } else if (auto* b = std::get_if<bool>(&e)) {
            // The fallback is the opposite of what is expected, so a getter that falls back fails
            // the comparison. The other branches do the same with -777 and "<absent>", which no
            // row expects.
            EXPECT_EQ(s->getBoolForKey(key, !*b), *b) << key;
        } else if (auto* f = std::get_if<float>(&e)) {
            EXPECT_FLOAT_EQ(s->getFloatForKey(key, -777.f), *f) << key;
        } else {
            EXPECT_EQ(s->getStringForKey(key, "<absent>"), std::get<Text>(e).value) << key;
        }
    }
};

// 2^31 + 5 = 2147483653 is past the largest signed 32-bit time, 2147483647. Read back as signed,
// its low 32 bits give 2147483653 - 4294967296 = -2147483643, the text the normalboxtime row
// expects.
const int64_t kPast2038 = 2147483648LL + 5;  // saved as its low 32 bits

// Keys with a number are spelled out by hand, which pins how arguments turn into names. Levels and
// bosses count from 1 in the calls and from 0 in the keys: setLevelBestScore(128, 2, 77) writes
// LevelBestScore1272, that is 127 followed by mode 2. Planes keep their number, as in
// planepowerlevel13. A changed name would leave values saved under the old one unread.
const std::vector<Case>& cases() {
    // Each value follows from an empty store plus one call. Flag texts put the highest flag first:
    // setIsPassLevelMode(5, 2) sets flag 2 of three, giving "100". Some setters save something
    // other than their argument: setLevelKillPercent(1, 0, 100) saves 3, and 250 VIP points save
    // grade 2. setWatchVideoCount(1) counts down, from 30 to 29, and setSubscribeTime puts a comma
    // before its text.
    static const std::vector<Case> all = {
        // Progress and tutorials.
        {"normalTopLevel", [](GameData& g) { g.setCurTopLevel(9); }, 9},
        {"ispassmode4", [](GameData& g) { g.setIsPassLevelMode(5, 2); }, Text{"100"}},
        {"LevelBestScore1272", [](GameData& g) { g.setLevelBestScore(128, 2, 77); }, 77},
        {"LevelKillPercent00", [](GameData& g) { g.setLevelKillPercent(1, 0, 100); }, 3},
        {"normalStarCount", [](GameData& g) { g.setLevelKillPercent(1, 0, 60); }, 1},
        {"findbossindex", [](GameData& g) { g.setFindBossIndex(4); }, 4},
        {"passbossmode20", [](GameData& g) { g.setIsPassBossMode(21, 0); }, Text{"001"}},
        {"BossBestScore31", [](GameData& g) { g.setBossBestScore(4, 1, 1234); }, 1234},
        {"endlessBestScore", [](GameData& g) { g.setEndlessBestScore(88); }, 88},
        {"propteachlevel", [](GameData& g) { g.setIsLevelTeached(1); }, Text{std::string(77, '0') + "1"}},
        {"normalFailCount", [](GameData& g) { g.setNormalFailCount(); }, 1},
        {"popFire3Count", [](GameData& g) { g.resetPopFire3Count(false); }, -1},
        {"popPlaneCount", [](GameData& g) { g.setPopPlaneCount(); }, 1},
        // Planes, props, boxes.
        {"planeunclockstatus", [](GameData& g) { g.setPlaneUnclock(13); }, Text{"10000000000111"}},
        {"planepowerlevel13", [](GameData& g) { g.setPowerLevel(13); }, 1},
        {"planelevellimit", [](GameData& g) { g.setLevelLimit(); }, 8},
        {"keypalneIndex", [](GameData& g) { g.setCurPlaneIndex(6); }, 6},
        {"planeshipcount10", [](GameData& g) { g.addPlaneShipCount(10, 3); }, 3},
        {"propFire3Count", [](GameData& g) { g.setPropCount(0, 2); }, 2},
        {"propFire5Count", [](GameData& g) { g.addFire5Count(-1); }, -1},
        {"prop_Fire10Count", [](GameData& g) { g.setPropCount(2, 4); }, 4},
        {"propbombcount", [](GameData& g) { g.addBombCount(5); }, 5},
        {"debriscount", [](GameData& g) { g.setTitanDebrisCount(1); }, 1},
        {"normalboxcount", [](GameData& g) { g.setNormalBoxCount(2); }, 2},
        {"epicboxcount", [](GameData& g) { g.setEpicBoxCount(-1); }, -1},
        {"normalboxtime", [](GameData& g) { g.setNormalBoxTime(kPast2038); }, Text{"-2147483643"}},
        {"unclaimedRewardType", [](GameData& g) { g.setUnclaimedReward(3, 40); }, 3},
        {"unclaimedRewardNum", [](GameData& g) { g.setUnclaimedReward(3, 40); }, 40},
        {"medalCount", [](GameData& g) { g.addMadelCount(7); }, 7},
        {"watchVideoCount", [](GameData& g) { g.setWatchVideoCount(1); }, 29},
        {"popupUnluckPlane", [](GameData& g) { g.setIsPopUnluckTip(0); }, Text{"00000000000001"}},
        {"isBuyRight", [](GameData& g) { g.setIsBuyRight(true); }, true},
        {"specialSkill13", [](GameData& g) { g.setSpecialSkillLevel(1, 3); }, 1},
        // Daily, achievements, sign-in, online gift, wheel, airdrop.
        {"beatbosscount", [](GameData& g) { g.setDailyNumManager(6, 2); }, 2},
        {"dailytaskcomplete", [](GameData& g) { g.setDailyTaskComplete(18); },
         Text{"1" + std::string(18, '0')}},
        {"dailytaskcomplete", [](GameData& g) { g.resetDailyTaskComplete(); }, Text{std::string(19, '0')}},
        {"accdailytaskreward", [](GameData& g) { g.setAccDailyTaskReward(1); }, Text{"010"}},
        {"accdailytaskreward", [](GameData& g) { g.resetAccDailyTaskReward(); }, Text{"000"}},
        {"dailyExp", [](GameData& g) { g.setDailyTaskExp(15); }, 15},
        {"accbeatenemycount", [](GameData& g) { g.setAccBeatEnemyCount(); }, 1},
        {"accplayluckycount", [](GameData& g) { g.setAccPlayLuckyCount(); }, 1},
        {"accOpenBoxCount", [](GameData& g) { g.setAccOpenBoxCount(); }, 1},
        {"accUsePower3Count", [](GameData& g) { g.setAccUsePower3Count(); }, 1},
        {"accUsePower5Count", [](GameData& g) { g.setAccUsePower5Count(); }, 1},
        {"accUsePower10Count", [](GameData& g) { g.setAccUsePower10Count(); }, 1},
        {"accUseBombCount", [](GameData& g) { g.setAccUseBombCount(); }, 1},
        {"accChangePlaneCount", [](GameData& g) { g.setAccChangePlaneCount(); }, 1},
        {"achievementcomplete10", [](GameData& g) { g.setAchievementComplete(1); }, 1},
        {"signinindex", [](GameData& g) { g.setSignInIndex(); }, 1},
        {"hassignintoday", [](GameData& g) { g.setHasSignInToday(); }, true},
        {"signInCount", [](GameData& g) { g.setSignInCount(); }, 1},
        {"sevenDay", [](GameData& g) { g.setSevenDayCount(); }, 1},
        {"sevenDaySign", [](GameData& g) { g.setIsSevenDaySignToday(true); }, true},
        {"showSevenDayRed", [](GameData& g) { g.setShowSevenDayRed(false); }, false},
        {"onlineGiftIndex", [](GameData& g) { g.setCurOnlineIndex(); }, 1},
        {"onlineGiftTime", [](GameData& g) { g.setOnlineTime(45); }, 45},
        {"saveOnlineTime", [](GameData& g) { g.saveExitGameOnlineTime(); }, 0},
        {"lotterywatchvideo", [](GameData& g) { g.setHasBeenWatchVideo(true); }, true},
        {"lotteryfreespin", [](GameData& g) { g.setFreeSpin(false); }, false},
        {"isusefreelottery", [](GameData& g) { g.setTodayIsFirstLotter(true); }, true},
        {"isHasBeenFreeSpin", [](GameData& g) { g.setHasBeenFreeSpin(true); }, true},
        {"freespintime", [](GameData& g) { g.setLotteryTime(1700000000); }, Text{"1700000000"}},
        {"mainRewardTime", [](GameData& g) { g.setMianRewardTime(-1); }, Text{"-1"}},
        {"mainRewardCount", [](GameData& g) { g.setMianRewardCount(); }, 1},
        // VIP, subscription, shop, settings, profile.
        {"vipPiontCount", [](GameData& g) { g.setVipPiontCount(150); }, 150},
        {"vipGrade", [](GameData& g) { g.setVipPiontCount(250); }, 2},
        {"vipOnceReward", [](GameData& g) { g.setIsGetVipOnceReward(9); }, Text{"1000000000"}},
        {"vipDailyReward", [](GameData& g) { g.setIsGetVipDailyReward(true); }, true},
        {"freeVipProgress", [](GameData& g) { g.setFreeVipProgress(23); }, Text{"1" + std::string(23, '0')}},
        {"isSubscribe", [](GameData& g) { g.setIsSubscribe(true); }, true},
        {"subscribeType", [](GameData& g) { g.setSubscribeType(1); }, Text{"10"}},
        {"isGetSubcribeReward", [](GameData& g) { g.setIsGetSubcribeReward(true); }, true},
        {"subscribeTime", [](GameData& g) { g.setSubscribeTime("20261226"); }, Text{",20261226"}},
        {"todayTime", [](GameData& g) { g.setTodayTime("2026-12-26"); }, Text{"2026-12-26"}},
        {"isPopSubcribeUI", [](GameData& g) { g.setIsPopSubscribeUI(true); }, true},
        {"shopWatchAdCount", [](GameData& g) { g.setShopWatchADCount(); }, -1},
        {"shopWatchAdCount", [](GameData& g) { g.resetShopWatchADCount(); }, 5},
        {"shopWatchAdTime", [](GameData& g) { g.setShopStartWatchADTime(12345); }, Text{"12345"}},
        {"shopPuechasable", [](GameData& g) { g.setIsPurchasable(false); }, false},
        {"buyWeekDayWeek", [](GameData& g) { g.setDayAndWeek("26:6"); }, Text{"26:6"}},
        {"superGift", [](GameData& g) { g.setSuperGift(0); }, Text{"01"}},
        {"superGiftTime", [](GameData& g) { g.setSuperGiftTime(100); }, Text{"100"}},
        {"superGiftShowNeedDay", [](GameData& g) { g.setSuperGiftShowTime(200); }, Text{"200"}},
        {"halloweenGift", [](GameData& g) { g.setHalloweenGift(2); }, Text{"100"}},
        {"isFirstPay", [](GameData& g) { g.setIsFirstPay(false); }, false},
        {"userPay_count", [](GameData& g) { g.setUserPayCount(4.99f); }, 4.99f},
        {"userPayDot", [](GameData& g) { g.setUserPayDot(true); }, true},
        {"musicswitch", [](GameData& g) { g.setMusic(0); }, 0},
        {"soundswitch", [](GameData& g) { g.setSound(100); }, 100},
        {"TouchCoincide", [](GameData& g) { g.setIsCoincide(true); }, true},
        {"myName", [](GameData& g) { g.setMyName("Guest#0042"); }, Text{"Guest#0042"}},
        {"languageType", [](GameData& g) { g.setLanguageType("Scn"); }, Text{"Scn"}},
        {"isPopRate", [](GameData& g) { g.setIsPopRate(true); }, true},
        {"isFirstFBLogIn", [](GameData& g) { g.setIsFirsetFBLogIn(false); }, false},
        {"isOldUser", [](GameData& g) { g.setIsOldUser(false); }, false},
        {"isOneChange", [](GameData& g) { g.setIsOneChange(false); }, false},
        {"onceUpLimitTip", [](GameData& g) { g.setOnceUpLimitTip(true); }, true},
        {"userGameTime", [](GameData& g) { g.setUserGameTime(1800); }, 1800},
        {"halfHourDot", [](GameData& g) { g.setHalfHourDot(true); }, true},
        // Arena and challenge.
        {"arenaTicket", [](GameData& g) { g.setArenaTicketCount(-1); }, -1},
        {"arenaExtraTicket", [](GameData& g) { g.resetArenaTicketCount(); }, 5},
        {"challengeTicket", [](GameData& g) { g.resetChallengeTicketCount(); }, 3},
        {"challengeExtraTicket", [](GameData& g) { g.setChallengeExtraTicketCount(2); }, 2},
        {"arenaTotalScore", [](GameData& g) { g.setArenaTotalScore(900); }, 900},
        {"challengeTotalHurt", [](GameData& g) { g.setChallengeTotalHurt(901); }, 901},
        {"isPostArena", [](GameData& g) { g.setIsPostArena(true); }, true},
        {"isPostChallenge", [](GameData& g) { g.setIsPostChallenge(true); }, true},
        {"arenaRank", [](GameData& g) { g.setArenaRank(102); }, 102},
        {"challengeRank", [](GameData& g) { g.setChallengeRank(7); }, 7},
        {"getArenaRankReward", [](GameData& g) { g.setArenaRankReward(true); }, true},
        {"getChallengeRankReward", [](GameData& g) { g.setChallengeRankReward(true); }, true},
    };
    return all;
}

TEST_F(GameDataStore, EverySetterKeepsItsKeyThroughACrash) {
    for (const auto& c : cases()) {
        // Set before the child runs, so a failure inside either helper names its row. Keys repeat
        // in the table, so the expected value is part of the label.
        SCOPED_TRACE(std::string(c.key) + " = " + describe(c.expected));
        crashAfter(c.call);
        expectStored(c.key, c.expected);
    }
}

TEST_F(GameDataStore, LoadNeverWrites) {
    // An empty call leaves the child with nothing but load() on an empty store. A default written
    // back at load would become a saved value, and a later change of that default would no longer
    // reach the player.
    crashAfter([](GameData&) {});
    for (const char* key : {"normalTopLevel", "planeunclockstatus", "myName", "languageType", "musicswitch"})
        EXPECT_FALSE(gdtest::store()->isKeyPresent(key)) << key;
}

TEST_F(GameDataStore, RunTimeFieldsAreNeverSaved) {
    // The values differ from what a fresh start holds, so a checked field that slipped into the
    // store would show after the reload.
    crashAfter([](GameData& g) {
        g.setCurWave(3);
        g.setCurPowerWave(5);
        g.setCurTempScore(100);
        g.setPropType(1, true);
        g.setRewardTypeAndNum(0, 10);
        g.setStartOnlineCountTime(5);
        g.setIsCanResetStartTime(true);
        g.setChargeFlag(3);
    });
    // Two kinds of check: this key must be missing from the store, and the fields below, loaded by
    // the parent from what the child left, must be at their starting values.
    EXPECT_FALSE(gdtest::store()->isKeyPresent("isResetStartTime"));
    auto* gd = loaded();
    EXPECT_EQ(gd->curTempScore, 0);
    EXPECT_FALSE(gd->getPropType(1));
    EXPECT_TRUE(gd->pendingRewards.empty());
    EXPECT_FALSE(gd->onlineClockResetPending);
}

}  // namespace
