// The arena and challenge boards in the host, against a local leaderboard server that the game
// reaches through the server address setting: the hub's mode entries open the boards, which
// post the day's zero score and pull the board; with no server the board shows tip 54, whose
// OK closes it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "shell/support/game_server.h"
#include "support/HostFixture.h"

namespace {

using Reply = shelltest::GameServer::Reply;

constexpr const char* kPost = "/api/Index/setRaktype";
constexpr const char* kPull = "/api/Index/getUserRakInfo";

class HostBoards : public HostTest {
protected:
    // A quiet save whose player has the stars that open both boards; with `rankDue`, yesterday's
    // ranks wait to be paid, so each board's answer opens "dailybox".
    void seedSave(int stars, bool rankDue) {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
        eng::UserDefault* store = eng::UserDefault::getInstance();
        store->setIntegerForKey("normalStarCount", stars);
        // No tutorial and none of the day's pop-ups over the hub.
        store->setBoolForKey("isSkipTeach", true);
        store->setIntegerForKey("sevenDaySign", 1);
        store->setBoolForKey("hassignintoday", true);
        if (rankDue) {
            for (const char* rank : {"arenaRank", "challengeRank"}) store->setIntegerForKey(rank, 5);
            for (const char* due : {"getArenaRankReward", "getChallengeRankReward"})
                store->setBoolForKey(due, true);
        }
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    void useServer(const std::string& base) { environment = "MORDAVEL_SERVER_URL=" + base; }
};

TEST_F(HostBoards, BothBoardsPostTheZeroScoreAndShowTheDaysBoard) {
    shelltest::GameServer server;
    server.answer(kPost, Reply{200, "{\"code\":0}"});
    // The board answers after the post has been acknowledged; its rank reward shows it came.
    server.answer(kPull,
                  Reply{200, R"({"data":[{"r":4,"u":"Me","s":0,"i":""},{"r":1,"u":"Ace","s":9000,"i":""}]})",
                        "application/json", 100});
    seedSave(33, true);
    useServer(server.base());
    const int rc = runHost(
        std::string(HOST_TO_HUB) +
            "+2 tap Mainmenu/bt3; wait form arena 60; wait form dailybox 300000; +2 tap dailybox/bt1;"
            "+5 tap arena/bt3; +10 wait;"
            "+2 tap Mainmenu/bt2; wait form challenge 60; wait form dailybox 300000; +2 tap dailybox/bt1;"
            "+5 tap challenge/bt3; +10 wait",
        // Answers land at defined frames, so a slow machine cannot outrun the frame limit.
        "--clock 1800000000");
    ASSERT_EQ(rc, 0) << dump() << log();

    for (const char* board : {"arenaRank", "challengeRank"}) {
        SCOPED_TRACE(board);
        int posts = 0, pulls = 0;
        for (const auto& s : server.seen()) {
            if (s.field("tag") != board) continue;
            posts += s.path == kPost;
            pulls += s.path == kPull;
            if (s.path == kPost) {
                EXPECT_EQ(s.field("score"), "0");
            }
        }
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(pulls, 1);
    }
    const int arena = find("popup open arena");
    ASSERT_GE(arena, 0) << dump();
    EXPECT_GE(find("popup close arena", arena), 0) << dump();
    EXPECT_EQ(find("popup open poptips1"), -1) << dump();
    const int challenge = find("popup open challenge", arena);
    ASSERT_GE(challenge, 0) << dump();
    EXPECT_GE(find("popup close challenge", challenge), 0) << dump();

    // The acknowledged posts and the paid ranks are saved: 7000 coins and 70 jewels each.
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
    eng::UserDefault* store = eng::UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("isPostArena", false));
    EXPECT_TRUE(store->getBoolForKey("isPostChallenge", false));
    for (const char* rank : {"arenaRank", "challengeRank"})
        EXPECT_EQ(store->getIntegerForKey(rank, -1), 0) << rank;
    for (const char* due : {"getArenaRankReward", "getChallengeRankReward"})
        EXPECT_FALSE(store->getBoolForKey(due, true)) << due;
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
}

// From the hub through each board into its run and the upload, which posts the day's total,
// and back to the hub. The boards' answers show through the rank reward they pay; the upload's
// answer needs only the time a local server takes.
TEST_F(HostBoards, EachRunEndsInAnUploadOfTheDaysTotalAndReturnsToTheHub) {
    shelltest::GameServer server;
    server.answer(kPost, Reply{200, "{\"code\":0}"});
    server.answer(kPull, Reply{200, R"({"data":[{"r":4,"u":"Me","s":0,"i":""}]})", "application/json", 100});
    seedSave(33, true);
    useServer(server.base());
    auto run = [](const char* entry, const char* board, int budget) {
        return std::string("+2 tap Mainmenu/") + entry + "; wait form " + board +
               " 60; wait form dailybox 300000; +2 tap dailybox/bt1; +5 tap " + board +
               "/bt4; wait scene GameScene 600; wait form upload " + std::to_string(budget) +
               "; wait net; +2 tap upload/bt2; wait scene MainMenuScene 600; +10 wait;";
    };
    const int rc =
        runHost(std::string(HOST_TO_HUB) + run("bt3", "arena", 3600) + run("bt2", "challenge", 6600),
                "--clock 1800000000 --max-frames 100000");
    ASSERT_EQ(rc, 0) << dump() << log();

    struct Mode {
        const char *board, *tag, *total;
    };
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
    eng::UserDefault* store = eng::UserDefault::getInstance();
    int from = 0;
    for (const Mode& m : {Mode{"arena", "arenaRank", "arenaTotalScore"},
                          Mode{"challenge", "challengeRank", "challengeTotalHurt"}}) {
        SCOPED_TRACE(m.board);
        const int opened = find(std::string("popup open ") + m.board, from);
        ASSERT_GE(opened, 0) << dump();
        const int battle = find("scene GameScene", opened);
        ASSERT_GT(battle, opened) << dump();
        const int upload = find("battle end form upload", battle);
        ASSERT_GT(upload, battle) << dump();
        const int toast = find("bridge toast(\"upload successful.\")", upload);
        ASSERT_GT(toast, upload) << dump();
        from = find("scene MainMenuScene", toast);
        ASSERT_GT(from, toast) << dump();

        // The zero post and the pull (sent in one frame, so either may arrive first), then the
        // total's post, on this board.
        std::vector<std::string> seen;
        for (const auto& s : server.seen())
            if (s.field("tag") == m.tag)
                seen.push_back((s.path == kPull ? "pull" : "post ") + s.field("score"));
        const std::string total = std::to_string(store->getIntegerForKey(m.total, -1));
        // The continue reopens the board over the hub, which pulls the board once more.
        ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(seen) << dump();
        std::sort(seen.begin(), seen.begin() + 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"post 0", "pull", "post " + total, "pull"}));
        EXPECT_GT(find(std::string("popup open ") + m.board, from), from) << dump();
    }
    EXPECT_EQ(store->getIntegerForKey("arenaTicket", -1), 2);
    EXPECT_EQ(store->getIntegerForKey("challengeTicket", -1), 2);
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
}

TEST_F(HostBoards, WithNoServerTheArenaShowsTip54WhoseOkClosesIt) {
    seedSave(33, false);
    useServer("http://127.0.0.1:1/");
    const int rc =
        runHost(std::string(HOST_TO_HUB) +
                "+2 tap Mainmenu/bt3; wait form arena 60; wait form poptips1 300000; +2 tap poptips1/bt1;"
                "+10 wait");
    ASSERT_EQ(rc, 0) << dump() << log();
    const int tip = find("popup open poptips1", find("popup open arena"));
    ASSERT_GE(tip, 0) << dump();
    EXPECT_GE(find("popup close arena", tip), 0) << dump();
    EXPECT_GE(find("popup close poptips1", tip), 0) << dump();
}

}  // namespace
