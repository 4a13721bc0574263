// The desktop host end to end: it runs the game on the sample content to the title and prints
// a readable trace; its flags and its script of taps and keys.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostScript.cpp"

namespace {

struct HostRun {
    // Stays -1 when the host could not be started or did not exit by itself, a value no test
    // expects.
    int rc = -1;
    std::string out;
};

class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("hostrun_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder under the same name, and an old save in it would
        // change what the host does.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the host with a save folder of the test's own; standard output only, standard
    // error to `errors`.
    HostRun host(const std::string& args, const std::string& errors = "/dev/null") {
        // The paths are quoted here, but args goes to the shell as it stands: it can hold several
        // flags, and a script with spaces or semicolons needs its own quotes.
        const std::string cmd = std::string("'") + MORDAVEL_HOST_EXE + "' --save '" +
                                (dir_ / "save").string() + "' " + args + " 2>'" + errors + "'";
        HostRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        // The pipe is read to its end first; closing it earlier could stop a host that is still
        // writing.
        const int status = ::pclose(p);
        // pclose gives a wait status, not an exit code. The code is taken out of it only after a
        // normal exit; death by a signal gives -1.
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    // The host's save goes into "save" below this folder; scripts, logs and trace files of the
    // tests lie beside it.
    std::filesystem::path dir_;
};

// Position of `what` in the text at or after `from`, or npos.
size_t after(const std::string& text, const std::string& what, size_t from) {
    // A miss is passed on, so a chain of calls needs one check at its end: if one event is absent
    // or out of order, the final position is npos.
    return from == std::string::npos ? from : text.find(what, from);
}

TEST_F(HostRunTest, RunsTheSampleContentThroughTheLoaderToTheTitle) {
    const HostRun r = host("");
    ASSERT_EQ(r.rc, 0) << r.out;
    size_t at = after(r.out, "[    0] scene PreloadScene", 0);
    // The newline ends the number; without it "loader step 1" would also match steps 10 to 13.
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
    // The number after a form's name limits the wait in frames, while a "+N" command is due N
    // frames after the command before it.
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
    // A command due at @20 is traced with frame 21, since the trace is one ahead of the script's
    // count.
    EXPECT_NE(r.out.find("[   21] input key back"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("] end after 25 frames, scene CoverScene"), std::string::npos) << r.out;
}

TEST_F(HostRunTest, FailuresGiveTheirExitCodes) {
    struct Case {
        std::string args;
        int rc;
        std::string says;  // in the trace, for the run-time failures
    };
    // Code 3 is for a script that was read but failed while running; code 2 is for flags, input
    // files or a trace the host cannot use. The code 2 cases leave `says` empty because their
    // message goes to standard error, which host() drops by default.
    const Case cases[] = {
        {"--do 'wait scene CoverScene; tap no_such_button'", 3, "script error --do:2: tap no_such_button"},
        {"--do 'wait form nowhere 10'", 3, "not reached after 10 frames"},
        {"--frames 1 --do 'jump'", 2, ""},
        {"--size 10", 2, ""},
        {"--frames", 2, ""},
        {"--bogus", 2, ""},
        {"--data /no/such/folder", 2, ""},
        {"--script /no/such/script", 2, ""},
        {"--script '" + dir_.string() + "'", 2, ""},  // a folder
        {"--data '" + dir_.string() + "'", 2, ""},    // a folder without the packaged files
        {"--bridge /no/such/bridge.json", 2, ""},
        {"--do 'tap 540'", 2, ""},
        {"--do '+1000000001 key back'", 2, ""},
        {"--frames 30 --trace /dev/full", 2, ""},  // every write of the trace fails
    };
    for (const Case& c : cases) {
        const HostRun r = host(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.out;
        if (!c.says.empty()) {
            EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        }
    }
}

TEST_F(HostRunTest, RefusalsSayWhatWasWrongOnce) {
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--do 'key back; tap 540'", "mordavel: --do:2: tap needs X Y or a control name\n"},
        {"--script '" + dir_.string() + "'", "it is a folder"},
        {"--data '" + dir_.string() + "'", "has no \"gamedata.bin\""},
        {"--bridge /no/such/bridge.json", "mordavel: bad bridge settings /no/such/bridge.json: cannot read the file\n"},
        {"--frames 30 --trace /dev/full", "cannot write the trace '/dev/full'"},
    };
    for (const Case& c : cases) {
        const std::string log = (dir_ / "log.txt").string();
        // The shell empties the log at each start, so what is read back belongs to this case
        // alone.
        const HostRun r = host(c.args, log);
        std::ifstream in(log);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(r.rc, 2) << c.args;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args << "\n" << said;
        // The first and last places of the prefix are equal only if it does not occur twice.
        EXPECT_EQ(said.find("mordavel:"), said.rfind("mordavel:")) << "one message\n" << said;
        // A refused run must not also claim to carry on with default settings.
        EXPECT_EQ(said.find("using the defaults"), std::string::npos) << said;
    }
}

// Stopped while the loader is going, the game is torn down before the trace closes: the end
// line is the last, on standard output and in a trace file alike.
TEST_F(HostRunTest, TheEndLineIsTheLastLineOfTheTrace) {
    const HostRun out = host("--frames 7");
    ASSERT_EQ(out.rc, 0) << out.out;
    ASSERT_FALSE(out.out.empty());
    // The search starts before the closing newline and so finds the one that ends the line before.
    // From there to the end is the whole last line, its own newline included.
    const size_t last = out.out.rfind('\n', out.out.size() - 2);
    EXPECT_EQ(out.out.substr(last + 1), "[    8] end after 7 frames, scene PreloadScene\n") << out.out;

    const std::string file = (dir_ / "trace.txt").string();
    // This run starts from the save the first one left, and its trace must still match the first
    // byte for byte.
    const HostRun quiet = host("--frames 7 --trace '" + file + "'");
    ASSERT_EQ(quiet.rc, 0);
    EXPECT_EQ(quiet.out, "");
    std::ifstream in(file);
    const std::string traced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(traced, out.out);
}

TEST_F(HostRunTest, AWaitPausesTheScript) {
    const HostRun r = host("--frames 40 --do '@10 key back; +20 wait; key back'");
    ASSERT_EQ(r.rc, 0) << r.out;
    EXPECT_NE(r.out.find("[   11] input key back\n"), std::string::npos) << r.out;
    // The wait is due 20 frames after the key at 10, so at 30, traced as 31. The second key has no
    // time of its own and follows in the same frame.
    EXPECT_NE(r.out.find("[   31] input wait\n[   31] input key back\n"), std::string::npos) << r.out;
}

// Standard output carries the trace and nothing else: every line is "[FRAME] EVENT".
TEST_F(HostRunTest, StandardOutputIsTheTraceAlone) {
    // Debug logging is the hard case here: a log line that strayed to standard output would lack
    // the frame label.
    const HostRun r = host("--log debug --do 'wait form title; +60 tap title/bt3; wait scene MainMenuScene 120'");
    ASSERT_EQ(r.rc, 0) << r.out;
    std::istringstream lines(r.out);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        // The label takes eight characters: a bracket, the frame padded to five, then a bracket
        // and a space, as in "[   14] ". The length is asserted first because substr throws when
        // its start lies past the end of a short line.
        ASSERT_GE(line.size(), 8u) << line;
        EXPECT_EQ(line[0], '[') << line;
        EXPECT_EQ(line.substr(6, 2), "] ") << line;
    }
    // Without a least count, an empty output would pass the loop unchecked.
    EXPECT_GT(n, 20);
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
    // Semicolons and newlines both part commands; the comment and the empty line add none.
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].when, host::ScriptCommand::When::Absolute);
    EXPECT_EQ(cmds[0].frame, 30);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::TapPoint);
    EXPECT_EQ(cmds[0].x, 540.f);
    EXPECT_EQ(cmds[1].when, host::ScriptCommand::When::Relative);
    EXPECT_EQ(cmds[1].kind, host::ScriptCommand::Kind::TapControl);
    EXPECT_EQ(cmds[1].name, "Mainmenu/btn_start");
    EXPECT_EQ(cmds[2].kind, host::ScriptCommand::Kind::KeyBack);
    // The second command on a line keeps that line's number, and the count starts at 1.
    EXPECT_EQ(cmds[2].line, 2);
    EXPECT_EQ(cmds[3].kind, host::ScriptCommand::Kind::WaitForm);
    EXPECT_EQ(cmds[3].timeout, 90);
    EXPECT_EQ(cmds[5].kind, host::ScriptCommand::Kind::Foreground);
}

TEST(HostScript, WaitsAndFrameBounds) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(host::parseScript("+30 wait\n@1000000000 wait\nwait form title 1000000000\ntap 1 2", "s", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::Wait);
    EXPECT_EQ(cmds[0].frame, 30);
    // The limit itself is still accepted; 1000000001 is among the refused lines of
    // BadLinesNameTheirLine.
    EXPECT_EQ(cmds[1].frame, host::kMaxFrames);
    EXPECT_EQ(cmds[2].timeout, host::kMaxFrames);
    // In a script read by lines, `where` is the given source name and the line.
    EXPECT_EQ(cmds[3].where, "s:4");
}

// An inline script counts its commands, not its one line.
TEST(HostScript, InlineScriptsNameTheCommandsPosition) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(host::parseScript("key back; ;+2 tap 1 2;  background", "--do", cmds, error,
                                  host::Positions::Commands));
    // The blank piece between the two semicolons is neither stored nor counted, so "background" is
    // command 3.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[2].where, "--do:3");
    EXPECT_FALSE(host::parseScript("key back; +2 tap 1 2; fly", "--do", cmds, error, host::Positions::Commands));
    // The error names the source and position in the same form as `where`, and the reader puts the
    // unknown word in quotes.
    EXPECT_EQ(error, "--do:3: unknown action 'fly'");
}

TEST(HostScript, BadLinesNameTheirLine) {
    // These cover missing, extra and unknown words, malformed or negative numbers, a time without
    // an action, and values over a limit. The twenty-digit time does not even fit a 64-bit
    // integer, so it must be refused, not wrapped round.
    const char* bad[] = {"@x tap 1 2",           "tap 1 2 3",          "tap 1e99 2",     "key home",
                         "wait scene",           "wait level A",       "wait form A -3", "+5",
                         "fly",                  "background now",     "@-1 key back",   "tap 540",
                         "@1000000001 key back", "+99999999999999999999 wait", "wait form A 1000000001"};
    for (const char* line : bad) {
        std::vector<host::ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(host::parseScript(std::string("key back\n") + line, "s.txt", cmds, error)) << line;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << line << ": " << error;
        EXPECT_TRUE(cmds.empty());
    }
}

}  // namespace
