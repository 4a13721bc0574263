// A save whose every number sits at the top of the int range (the store clamps larger ones to
// it) still starts: the day's first start counts on from there and the title comes up.
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/HostFixture.h"

namespace {

class HostFullCounters : public HostTest {
protected:
    // Sets every saved number to INT_MAX, adds the counters a first start does not write yet,
    // and drops the day's marker so the next start is the day's first.
    static std::string fillToTheTop(const std::string& store) {
        sqlite3* db = nullptr;
        if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) return "cannot open " + store;
        std::string sql =
            "UPDATE kv SET value = 2147483647 WHERE typeof(value) = 'integer';"
            "DELETE FROM kv WHERE key LIKE '%everyDay';";
        for (const char* key :
             {"signInCount", "signinindex", "sevenDay", "dailyExp", "debriscount", "normalboxcount", "epicboxcount",
              "medalCount", "propbombcount", "propFire3Count", "propFire5Count", "prop_Fire10Count",
              "arenaTicket", "arenaExtraTicket", "challengeTicket", "challengeExtraTicket", "vipPiontCount",
              "shopWatchAdCount", "mainRewardCount", "onlineGiftIndex", "accbeatenemycount", "login",
              "normalFailCount", "popFire3Count", "popPlaneCount", "coin", "jewel"})
            sql += std::string("INSERT OR REPLACE INTO kv(key, value) VALUES('") + key + "', 2147483647);";
        char* err = nullptr;
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK;
        std::string out = ok ? "" : std::string(err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(HostFullCounters, ASaveAtTheTopOfTheIntRangeReachesTheTitle) {
    ASSERT_EQ(runHost("wait form title"), 0) << dump();
    const std::string store = (saveDir() / "UserDefault.sqlite").string();
    ASSERT_EQ(fillToTheTop(store), "");

    ASSERT_EQ(runHost("wait form title"), 0) << dump() << log();
    EXPECT_GE(find("form open title"), 0) << dump();
    EXPECT_EQ(log().find("runtime error"), std::string::npos) << log();
}

}  // namespace
