// Every battle mode played to its end by the host on the sample content, from a fresh save,
// with an untouched plane and the clock pinned, on a standard screen and on two tall ones (the
// shortest tall shape and a taller one): each run must reach its end form within its frame
// budget, through the wave, boss and end lines of the trace.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/HostFixture.h"

namespace {

constexpr const char* kPinnedClock = "--clock 1800000000";
// Frame sizes: standard, exactly twice as tall as wide, and taller.
const auto kScreens =
    ::testing::Values(std::string("1080x1920"), std::string("1080x2160"), std::string("1080x2340"));

std::string hostArgs(const std::string& size) {
    return std::string(kPinnedClock) + " --size " + size;
}

struct BattleRun {
    const char* name;
    const char* battle;  // the host's battle command
    const char* endForm;
    int budget;                      // frames from the battle scene to the end form
    std::vector<const char*> lines;  // in this order, after the battle scene
    const char* endDetail = "";      // what the end line adds to the form's name
};

void PrintTo(const BattleRun& run, std::ostream* out) {
    *out << run.name;
}

std::string script(const BattleRun& run) {
    return std::string("wait scene CoverScene 2000; +10 battle ") + run.battle +
           "; wait scene GameScene 600; wait form " + run.endForm + " " + std::to_string(run.budget) +
           "; +30 wait";
}

int frameOf(const std::string& line) {
    return std::stoi(line.substr(1));
}

class BattleModes : public HostTest,
                    public ::testing::WithParamInterface<std::tuple<BattleRun, std::string>> {};

TEST_P(BattleModes, ReachTheirEndFormWithinTheirBudget) {
    const auto& [run, size] = GetParam();
    ASSERT_EQ(runHost(script(run), hostArgs(size)), 0) << traceText;
    const int scene = find("scene GameScene");
    ASSERT_GE(scene, 0) << traceText;
    int at = scene;
    for (const char* line : run.lines) {
        const int next = find(line, at);
        ASSERT_GT(next, at) << line << "\n" << traceText;
        at = next;
    }
    const int end = find(std::string("battle end form ") + run.endForm + run.endDetail, scene);
    ASSERT_GE(end, at) << traceText;
    EXPECT_EQ(find("battle end form", end + 1), -1) << "one end only\n" << traceText;
    EXPECT_LE(frameOf(trace[size_t(end)]) - frameOf(trace[size_t(scene)]), run.budget);
    EXPECT_EQ(missedLookups(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BattleModes,
    ::testing::Combine(
        ::testing::Values(
            // Two locked waves of the common stage, then the closing scene 0 and its win.
            BattleRun{"Story",
                      "story 1",
                      "victory",
                      2400,
                      {"battle wave 1 scene 1", "battle wave 2 scene 2", "battle wave 3 scene 0"}},
            // A wave, the boss under its lock with its health bar, the closing wave once the boss is dead.
            BattleRun{"Boss",
                      "boss 1",
                      "victory",
                      3600,
                      {"battle wave 1 scene 37", "battle wave 2 scene 38", "battle boss bar 3 shown",
                       "battle boss dies 3", "battle wave 3 scene 0"}},
            // The endless stage's gunners and rammer end the run by killing the plane.
            BattleRun{"Endless", "endless", "revive", 1200, {"battle wave 1 scene 46"}},
            // Four waves and the closing one, won: the arena's upload.
            BattleRun{"Arena",
                      "arena",
                      "upload",
                      3600,
                      {"battle wave 1 scene 59", "battle wave 4 scene 62", "battle wave 5 scene 0"},
                      " variant 1"},
            // A later story level no untouched plane lives through.
            BattleRun{"StoryTwoIsLost", "story 2", "revive", 1200, {"battle wave 1 scene 4"}}),
        kScreens),
    [](const ::testing::TestParamInfo<std::tuple<BattleRun, std::string>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

class ChallengeRun : public HostTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChallengeRun, TheBossOutlivesTheNinetySecondsAndTheRunEndsInTheUpload) {
    const BattleRun run{"Challenge", "challenge", "upload", 6600, {}};
    ASSERT_EQ(runHost(script(run), hostArgs(GetParam())), 0) << traceText;
    const int wave = find("battle wave 1 scene 55");
    ASSERT_GE(wave, 0) << traceText;
    const int bar = find("battle boss bar", wave);
    ASSERT_GT(bar, wave) << traceText;
    const int end = find("battle end form upload variant 0", bar);
    ASSERT_GT(end, wave) << traceText;
    // The boss of 200000-point bars is still alive when the time is up, and the stage keeps it.
    EXPECT_EQ(find("battle boss dies"), -1) << traceText;
    EXPECT_EQ(find("battle wave 2"), -1) << traceText;
    EXPECT_GE(frameOf(trace[size_t(end)]) - frameOf(trace[size_t(wave)]), 90 * 60);
    EXPECT_LE(frameOf(trace[size_t(end)]) - frameOf(trace[size_t(find("scene GameScene"))]), run.budget);
    EXPECT_EQ(missedLookups(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChallengeRun, kScreens,
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

using PinnedClock = HostTest;

// The boss run draws drops and bursts at random: with the clock pinned it replays exactly.
TEST_F(PinnedClock, TheSameRunTwiceGivesTheSameTrace) {
    const BattleRun run{"Boss", "boss 1", "victory", 3600, {}};
    ASSERT_EQ(runHost(script(run), kPinnedClock), 0) << traceText;
    const std::string first = traceText;
    ASSERT_NE(first.find("battle boss dies"), std::string::npos) << first;
    freshSave();
    ASSERT_EQ(runHost(script(run), kPinnedClock), 0) << traceText;
    EXPECT_EQ(traceText, first);
}

}  // namespace
