// The desktop host end to end: it runs the game on the sample content to the title and prints
// a readable trace; its flags and its script of taps and keys.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/HostScript.cpp"

namespace {

struct HostRun {
    int rc = -1;
    std::string out;
};

class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("hostrun_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the host with a save folder of the test's own; standard output only.
    HostRun host(const std::string& args) {
        const std::string cmd = std::string("'") + MORDAVEL_HOST_EXE + "' --save '" +
                                (dir_ / "save").string() + "' " + args + " 2>/dev/null";
        HostRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = ::pclose(p);
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    std::filesystem::path dir_;
};

// Position of `what` in the text at or after `from`, or npos.
size_t after(const std::string& text, const std::string& what, size_t from) {
    return from == std::string::npos ? from : text.find(what, from);
}

TEST_F(HostRunTest, RunsTheSampleContentThroughTheLoaderToTheTitle) {
    const HostRun r = host("");
    ASSERT_EQ(r.rc, 0) << r.out;
    size_t at = after(r.out, "[    0] scene PreloadScene", 0);
    for (int s = 1; s <= 13; ++s) at = after(r.out, "] loader step " + std::to_string(s) + "\n", at);
    at = after(r.out, "] scene CoverScene", at);
    at = after(r.out, "] form open title", at);
    at = after(r.out, "] end idle after", at);
    EXPECT_NE(at, std::string::npos) << r.out;
    // Step n runs in frame n + 1; the title arrives in frame 14.
    EXPECT_NE(r.out.find("[    2] loader step 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[   14] scene CoverScene"), std::string::npos) << r.out;
    // Bridge calls are traced, the ids by length only.
    EXPECT_NE(r.out.find("bridge getConfig(11) -> <"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("desktop-user"), std::string::npos) << r.out;
    // The game saved its state in the save folder.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "save" / "UserDefault.sqlite"));
}

TEST_F(HostRunTest, ScriptWaitsForScenesAndFormsAndFeedsKeysAndLifecycle) {
    const HostRun r = host(
        "--size 1080x2160 --do 'wait scene CoverScene; wait form title 30; +3 background; +5 foreground; "
        "+2 key back; +1 tap 540 960'");
    ASSERT_EQ(r.rc, 0) << r.out;
    size_t at = after(r.out, "] input wait scene CoverScene (reached)", 0);
    at = after(r.out, "] input wait form title 30 (reached)", at);
    at = after(r.out, "] input background", at);
    at = after(r.out, "] input foreground", at);
    at = after(r.out, "] input key back", at);
    at = after(r.out, "] input tap 540 960", at);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("bridge onQuit"), std::string::npos) << "the title has no back key";
}

TEST_F(HostRunTest, FixedFrameCountAndScriptFile) {
    std::ofstream(dir_ / "script.txt") << "# open nothing, just wait\n@20 key back\n";
    const HostRun r = host("--frames 25 --script '" + (dir_ / "script.txt").string() + "'");
    ASSERT_EQ(r.rc, 0) << r.out;
    EXPECT_NE(r.out.find("[   21] input key back"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("] end after 25 frames, scene CoverScene"), std::string::npos) << r.out;
}

TEST_F(HostRunTest, FailuresGiveTheirExitCodes) {
    struct Case {
        std::string args;
        int rc;
        std::string says;  // in the trace, for the run-time failures
    };
    const Case cases[] = {
        {"--do 'wait scene CoverScene; tap no_such_button'", 3, "script error line 1: tap no_such_button"},
        {"--do 'wait form nowhere 10'", 3, "not reached after 10 frames"},
        {"--frames 1 --do 'jump'", 2, ""},
        {"--size 10", 2, ""},
        {"--frames", 2, ""},
        {"--bogus", 2, ""},
        {"--data /no/such/folder", 2, ""},
        {"--script /no/such/script", 2, ""},
    };
    for (const Case& c : cases) {
        const HostRun r = host(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.out;
        if (!c.says.empty()) {
            EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        }
    }
}

TEST_F(HostRunTest, HelpTellsEveryFlagAndTheScriptAndTraceFormats) {
    const HostRun r = host("--help");
    EXPECT_EQ(r.rc, 0);
    for (const char* word :
         {"--data",       "--save",      "--size",     "--frames",    "--until-idle", "--idle-frames",
          "--max-frames", "--script",    "--do",       "--bridge",    "--locale",     "--trace",
          "--log",        "tap X Y",     "tap NAME",   "key back",    "background",   "wait scene",
          "wait form",    "loader step", "popup open", "bridge CALL", "Exit status"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(HostScript, ParsesTimesActionsAndComments) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(
        host::parseScript("@30 tap 540 960 # start\n+5 tap Mainmenu/btn_start; key back\n\n"
                          "wait form title 90\nbackground;foreground\n",
                          "s", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].when, host::ScriptCommand::When::Absolute);
    EXPECT_EQ(cmds[0].frame, 30);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::TapPoint);
    EXPECT_EQ(cmds[0].x, 540.f);
    EXPECT_EQ(cmds[1].when, host::ScriptCommand::When::Relative);
    EXPECT_EQ(cmds[1].kind, host::ScriptCommand::Kind::TapControl);
    EXPECT_EQ(cmds[1].name, "Mainmenu/btn_start");
    EXPECT_EQ(cmds[2].kind, host::ScriptCommand::Kind::KeyBack);
    EXPECT_EQ(cmds[2].line, 2);
    EXPECT_EQ(cmds[3].kind, host::ScriptCommand::Kind::WaitForm);
    EXPECT_EQ(cmds[3].timeout, 90);
    EXPECT_EQ(cmds[5].kind, host::ScriptCommand::Kind::Foreground);
}

TEST(HostScript, BadLinesNameTheirLine) {
    const char* bad[] = {"@x tap 1 2", "tap 1 2 3",      "tap 1e99 2",     "key home",
                         "wait scene", "wait level A",   "wait form A -3", "+5",
                         "fly",        "background now", "@-1 key back"};
    for (const char* line : bad) {
        std::vector<host::ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(host::parseScript(std::string("key back\n") + line, "s.txt", cmds, error)) << line;
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << line << ": " << error;
        EXPECT_TRUE(cmds.empty());
    }
}

}  // namespace
