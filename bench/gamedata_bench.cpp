// GameData on the real key-value store: the start-up load of a full save (every key present;
// aim: under 5 ms) and the setters that run once per enemy kill or once a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/platform/UserDefault.h"
#include "zelmoCore/SingletonT.h"

namespace {

// Removes the benchmark's store folder when the program ends.
struct TempDir {
    std::filesystem::path path;
    // The store object is destroyed before its folder is deleted, so it does not outlive its own
    // file. The error_code form of remove_all reports failure through its argument, which keeps a
    // file system error from throwing out of a destructor.
    ~TempDir() {
        eng::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Sets up a private store the first time it is called; later calls only return the path. The setup
// sits in the initializer of a function-local static, so it runs once per process however many
// benchmarks call it, and the static's destructor cleans up at program exit.
std::filesystem::path benchDir() {
    static const TempDir dir{[] {
        // The process id in the name keeps two benchmark processes running at the same time out of
        // each other's store.
        auto d = std::filesystem::temp_directory_path() / ("gamedata_bench_" + std::to_string(::getpid()));
        // Process ids are reused, so a folder of this name may remain from a run that ended
        // without cleaning up. It is removed first to start from an empty store.
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        // Any store instance that already exists is dropped before the path changes, so the
        // getInstance calls that follow work with an instance made after the new path was set.
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((d / "store.sqlite").string());
        // Part of the one-time setup, so the design data is initialized before any benchmark here
        // asks for GameData.
        SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
        return d;
    }()};
    return dir.path;
}

// Writes every key the load reads, so no read falls back to a default.
void writeFullSave() {
    auto* s = eng::UserDefault::getInstance();
    // The loop bounds come from GameData's own constants, so the save grows with them. Scores
    // differ by level but not by difficulty: level 5 gets 100005 for each one.
    for (int l = 0; l < GameData::kNormalLevelCount; ++l) {
        s->setStringForKey(saved::key1("ispassmode", l), "111");
        for (int d = 0; d < GameData::kDifficultyCount; ++d) {
            s->setIntegerForKey(saved::key2("LevelBestScore", l, d), 100000 + l);
            s->setIntegerForKey(saved::key2("LevelKillPercent", l, d), 3);
        }
    }
    for (int b = 0; b < GameData::kBossLevelCount; ++b) {
        s->setStringForKey(saved::key1("passbossmode", b), "011");
        for (int d = 0; d < GameData::kDifficultyCount; ++d)
            s->setIntegerForKey(saved::key2("BossBestScore", b, d), 5000);
    }
    for (int n = 0; n < GameData::kPlaneCount; ++n)
        s->setIntegerForKey(saved::key1("planepowerlevel", n), 10);
    for (int i = 0; i < GameData::kPassCount; ++i) s->setIntegerForKey(saved::key1("planeshipcount", i), 2);
    for (int k = 0; k < GameData::kAchievementKindCount; ++k)
        for (int g = 0; g < 10; ++g) s->setIntegerForKey(saved::key2("achievementcomplete", k, g), 1);
    // These strings are the stored keys themselves, odd spellings included. "keypalneIndex" or
    // "palylottery" put right here alone would save the value under another key, and the load
    // would no longer find it.
    const char* ints[] = {"normalTopLevel",
                          "musicswitch",
                          "soundswitch",
                          "keypalneIndex",
                          "planelevellimit",
                          "dailyExp",
                          "login",
                          "watchAds",
                          "subscribeDiamond",
                          "playnormalcount",
                          "playHardCount",
                          "playEpicCount",
                          "beatbosscount",
                          "playendlesscount",
                          "playArenaCount",
                          "playChanllegeCount",
                          "upgradeplanecount",
                          "upgradeWingmanCount",
                          "palylottery",
                          "openboxcount",
                          "buyCoinCount",
                          "costdiamondcount",
                          "buyDiamond1Count",
                          "costCoinCount",
                          "completOnlineGift",
                          "accbeatenemycount",
                          "accplayluckycount",
                          "accOpenBoxCount",
                          "accUsePower3Count",
                          "accUsePower5Count",
                          "accUsePower10Count",
                          "accUseBombCount",
                          "accChangePlaneCount",
                          "signinindex",
                          "propbombcount",
                          "propFire3Count",
                          "propFire5Count",
                          "prop_Fire10Count",
                          "debriscount",
                          "normalboxcount",
                          "epicboxcount",
                          "findbossindex",
                          "endlessBestScore",
                          "onlineGiftIndex",
                          "onlineGiftTime",
                          "saveOnlineTime",
                          "watchVideoCount",
                          "medalCount",
                          "vipGrade",
                          "shopWatchAdCount",
                          "signInCount",
                          "vipPiontCount",
                          "challengeTicket",
                          "challengeExtraTicket",
                          "arenaTicket",
                          "arenaExtraTicket",
                          "arenaTotalScore",
                          "challengeTotalHurt",
                          "normalStarCount",
                          "challengeRank",
                          "arenaRank",
                          "normalFailCount",
                          "sevenDay",
                          "mainRewardCount",
                          "popFire3Count",
                          "popPlaneCount",
                          "userGameTime"};
    for (const char* key : ints) s->setIntegerForKey(key, 7);
    const char* bools[] = {
        "lotterywatchvideo",  "lotteryfreespin", "isusefreelottery",    "hassignintoday",
        "TouchCoincide",      "vipDailyReward",  "shopPuechasable",     "isSubscribe",
        "isPostChallenge",    "isPostArena",     "isGetSubcribeReward", "getChallengeRankReward",
        "getArenaRankReward", "isBuyRight",      "isPopRate",           "onceUpLimitTip",
        "isPopSubcribeUI",    "isFirstFBLogIn",  "isFirstPay",          "sevenDaySign",
        "showSevenDayRed",    "isSkipTeach",     "isOldUser",           "isOneChange",
        "halfHourDot",        "userPayDot"};
    for (const char* key : bools) s->setBoolForKey(key, true);
    // These values are saved as strings of digits, not with the integer setter used for the
    // counters above.
    const char* times[] = {"freespintime",  "normalboxtime",        "shopWatchAdTime",
                           "superGiftTime", "superGiftShowNeedDay", "mainRewardTime"};
    for (const char* key : times) s->setStringForKey(key, "1700000000");
    // The string lengths from here on are written out as numbers, while the loops above take their
    // counts from GameData. A change in how many flags one of these keys holds has to be carried
    // over by hand.
    s->setStringForKey("propteachlevel", std::string(78, '1'));
    s->setStringForKey("planeunclockstatus", std::string(14, '1'));
    s->setStringForKey("popupUnluckPlane", std::string(14, '1'));
    s->setStringForKey("dailytaskcomplete", std::string(19, '1'));
    s->setStringForKey("accdailytaskreward", "111");
    s->setStringForKey("vipOnceReward", std::string(10, '1'));
    s->setStringForKey("freeVipProgress", std::string(24, '1'));
    s->setStringForKey("subscribeType", "11");
    s->setStringForKey("superGift", "11");
    s->setStringForKey("halloweenGift", "111");
    s->setStringForKey("myName", "Guest#1234");
    s->setStringForKey("languageType", "EN");
    s->setStringForKey("buyWeekDayWeek", "26:6");
    s->setStringForKey("subscribeTime", ",20261201,20261202,20261203");
    s->setStringForKey("todayTime", "20261226");
    s->setFloatForKey("userPay_count", 19.99f);
    // Flushing here puts that work ahead of the caller's timed loop.
    s->flush();
}

// The order of the setup matters: benchDir points the store at the temporary folder, and only then
// is the save written, so the keys go there and not to the default store. Each iteration loads the
// same save again into the same GameData object.
void BM_LoadFullSave(benchmark::State& state) {
    benchDir();
    writeFullSave();
    auto* gd = SingletonT<GameData>::getInstance();
    for (auto _ : state) {
        gd->load();
        // Reading one loaded score keeps the result in use for the optimizer. The indexes need at
        // least 128 levels and 3 difficulties; the save holds 100127 for this entry.
        benchmark::DoNotOptimize(gd->levelBestScore[127][2]);
    }
}
BENCHMARK(BM_LoadFullSave)->Unit(benchmark::kMillisecond);

// Once per enemy kill: the run score (memory only) and the cumulative kill counter (saved).
void BM_EnemyKill(benchmark::State& state) {
    // Called in each benchmark, because a filter on the command line may run this one alone. When
    // it runs after the full load it shares that store and the same GameData object.
    benchDir();
    auto* gd = SingletonT<GameData>::getInstance();
    for (auto _ : state) {
        gd->setCurTempScore(200);
        // The reported time is the sum of both setters, the one that stays in memory and the one
        // that saves.
        gd->setAccBeatEnemyCount();
    }
}
BENCHMARK(BM_EnemyKill)->Unit(benchmark::kMicrosecond);

// About once a second: the play-time counter and the online-gift clock save.
void BM_PerSecond(benchmark::State& state) {
    benchDir();
    auto* gd = SingletonT<GameData>::getInstance();
    // Counting up gives each iteration a new value to save: 1, 2, 3 and so on. The library may
    // call this function several times while it settles on an iteration count, and each call
    // starts again from 0.
    int seconds = 0;
    for (auto _ : state) {
        gd->setUserGameTime(++seconds);
        gd->saveExitGameOnlineTime();
    }
}
BENCHMARK(BM_PerSecond)->Unit(benchmark::kMicrosecond);

// A daily counter bumped by the battle (an endless wave).
void BM_DailyCounter(benchmark::State& state) {
    benchDir();
    auto* gd = SingletonT<GameData>::getInstance();
    // The arguments stay the same, so one counter is bumped throughout and the time is that of a
    // repeated save.
    for (auto _ : state) gd->setDailyNumManager(7, 1);
}
BENCHMARK(BM_DailyCounter)->Unit(benchmark::kMicrosecond);

}  // namespace
