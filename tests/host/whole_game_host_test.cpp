// The whole game in the host, with a local leaderboard server and the clock pinned. From a
// fresh save: the title, the hub (its first tutorial's tap is the story entry), the story map,
// level 1 won, the next level's panel, level 2 lost through "revive" and "defeat" back to its
// panel, and the hub. From a save seeded for the later modes (33 stars, boss level 1 open): the
// day's pop-up taken and closed, the boss map and a boss run, then the arena and the challenge with
// their uploads, each continue reopening its board over the hub. With the clock pinned the
// server's answers land at defined frames: a run replays byte for byte.
#include <filesystem>
#include <string>

#include "shell/support/game_server.h"
#include "support/HostFixture.h"

namespace {

constexpr const char* kPinnedClock = "--clock 1800000000";
constexpr const char* kPost = "/api/Index/setRaktype";
constexpr const char* kPull = "/api/Index/getUserRakInfo";

class HostWholeGame : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        server.answerEmptyBoards();
        environment = "MORDAVEL_SERVER_URL='" + server.base() + "'";
    }
    // Every line in this order, each after the one before.
    void expectInOrder(const std::vector<std::string>& lines) {
        int at = -1;
        for (const std::string& line : lines) {
            const int next = find(line, at + 1);
            ASSERT_GT(next, at) << "missing after line " << at << ": " << line << "\n" << dump();
            at = next;
        }
    }
    // A save of one start, seeded for the boss map, the arena and the challenge.
    void seedLaterModes() {
        ASSERT_EQ(runHost("wait form title", kPinnedClock), 0) << dump();
        seed("normalStarCount", "33");
        seed("normalTopLevel", "4");
        // Story level 3 (boss level 1's) cleared on normal; the first tutorials seen.
        seed("ispassmode2", "'001'");
        seed("propteachlevel", "'1'");
    }

    shelltest::GameServer server;
};

TEST_F(HostWholeGame, AFreshSaveWinsLevel1LosesLevel2AndComesBackToTheHub) {
    const int rc = runHost(std::string(HOST_TO_HUB) +
                               // Tutorial 0 takes taps after its first second; its hole is the story entry.
                               "+65 tap Mainmenu/bt6; wait scene MapScene 60; wait form stage 10;"
                               "+120 tap 975 1820;"  // the map's first tutorial skipped
                               "+5 tap 300 250; wait form prepare 30; +5 tap prepare/bt8;"
                               "wait scene GameScene 600; wait form victory 2400; +120 tap victory/bt6;"
                               // Back on the map with level 2's panel open, the map's second
                               // tutorial waits for a tap in its hole.
                               "wait scene MapScene 300; wait form prepare 120; +65 tap 620 550;"
                               "+10 tap prepare/bt8;"
                               "wait scene GameScene 600; wait form revive 1200; +30 tap revive/bt4;"
                               "wait form defeat 120; +120 tap defeat/bt4;"
                               "wait scene MapScene 300; wait form prepare 120;"
                               "+5 tap prepare/bt1; +5 tap stage/bt3; wait scene MainMenuScene 120; +60 wait",
                           kPinnedClock);
    ASSERT_EQ(rc, 0) << dump() << log();
    EXPECT_EQ(missedLookups(), "");
    expectInOrder({"scene CoverScene",
                   "form open title",
                   "scene MainMenuScene",
                   "form open Mainmenu",
                   "teach start 0",
                   "input tap Mainmenu/bt6",
                   "teach end 0",
                   "scene MapScene",
                   "popup open prepare",
                   "scene GameScene",
                   "battle end form victory",
                   "popup open victory",
                   "scene MapScene",
                   "popup open prepare",
                   "scene GameScene",
                   "battle end form revive",
                   "popup open revive",
                   "popup open defeat",
                   "scene MapScene",
                   "popup open prepare",
                   "popup close prepare",
                   "scene MainMenuScene"});
    EXPECT_EQ(saved("normalTopLevel"), "2");
}

TEST_F(HostWholeGame, TheBossMapAndABossRunThenTheArenaReopensItsBoard) {
    seedLaterModes();
    seed("sevenDaySign", "1");
    const int rc =
        runHost(std::string(HOST_TO_HUB) +
                    // The day's pop-up, the sign-in calendar: its gift taken, its
                    // reward pop-up closes both.
                    "wait form login 60; +5 tap login/bt2; wait form dailybox 60; +5 tap dailybox/bt1;"
                    "+30 tap Mainmenu/bt4; wait scene BossMapScene 60; wait form boss 10;"
                    "+5 tap 300 300; wait form prepare1 30; +5 tap prepare1/bt8;"
                    "wait scene GameScene 600; wait form victory 3600; +120 tap victory/bt6;"
                    "wait scene BossMapScene 300; +60 tap boss/bt3; wait scene MainMenuScene 300;"
                    // The board's entry takes taps once the server has answered.
                    "+30 tap Mainmenu/bt3; wait form arena 60; wait net; +10 tap arena/bt4;"
                    "wait scene GameScene 600; wait form upload 3600; wait net; +5 tap upload/bt2;"
                    "wait scene MainMenuScene 300; wait form arena 60; wait net; +60 wait",
                kPinnedClock);
    ASSERT_EQ(rc, 0) << dump() << log();
    EXPECT_EQ(missedLookups(), "");
    expectInOrder({"scene MainMenuScene", "popup open login", "popup open dailybox", "popup close login",
                   "scene BossMapScene", "popup open prepare1", "scene GameScene", "battle end form victory",
                   "scene BossMapScene", "scene MainMenuScene", "popup open arena", "scene GameScene",
                   "battle end form upload", "popup open upload", "scene MainMenuScene", "popup open arena"});
    // The day's zero score when the board first opened, then the run's total from the upload.
    EXPECT_GE(server.seen(kPost).size(), 2u);
    EXPECT_FALSE(server.seen(kPull).empty());
}

constexpr const char* kChallengeRoad =
    "+5 tap Mainmenu/bt2; wait form challenge 60; wait net; +10 tap challenge/bt4;"
    "wait scene GameScene 600; wait form upload 6600; wait net; +5 tap upload/bt2;"
    "wait scene MainMenuScene 300; wait form challenge 60; wait net; +60 wait";

TEST_F(HostWholeGame, TheChallengeUploadsAndReopensItsBoard) {
    seedLaterModes();
    seed("sevenDaySign", "1");
    seed("hassignintoday", "1");
    const int rc = runHost(std::string(HOST_TO_HUB) + kChallengeRoad, kPinnedClock);
    ASSERT_EQ(rc, 0) << dump() << log();
    EXPECT_EQ(missedLookups(), "");
    expectInOrder({"scene MainMenuScene", "popup open challenge", "scene GameScene", "battle end form upload",
                   "popup open upload", "scene MainMenuScene", "popup open challenge"});
    EXPECT_GE(server.seen(kPost).size(), 2u);
}

// The same road twice from the same save: the same trace, though the server answers each time
// after however long it takes.
TEST_F(HostWholeGame, TheChallengeRoadReplaysByteForByte) {
    seedLaterModes();
    seed("sevenDaySign", "1");
    seed("hassignintoday", "1");
    namespace fs = std::filesystem;
    const fs::path seeded = saveDir().parent_path() / "seeded";
    fs::copy(saveDir(), seeded, fs::copy_options::recursive);
    std::string first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        fs::remove_all(saveDir());
        fs::copy(seeded, saveDir(), fs::copy_options::recursive);
        ASSERT_EQ(runHost(std::string(HOST_TO_HUB) + kChallengeRoad, kPinnedClock), 0) << dump() << log();
        if (run == 0) first = traceText;
    }
    EXPECT_GE(server.seen(kPost).size(), 4u);
    EXPECT_EQ(traceText, first);
}

}  // namespace
