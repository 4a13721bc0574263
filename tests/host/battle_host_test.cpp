// The host's battle commands: `battle MODE [LEVEL [DIFFICULTY]]` hands a battle over as the level
// panels do and reaches the battle scene; `drag` steers through the view's touch entry points.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/UserDefault.h"
#include "host/HostScript.cpp"
#include "support/HostFixture.h"

namespace {

using BattleHost = HostTest;

// One script takes the host from the cover to the battle and one drag. Each search starts at the
// index an earlier one returned, so the trace must show the battle command first, then the scene,
// then the form and the drag. The map and layer messages are looked for in the log instead, which
// is why the run asks for info level.
TEST_F(BattleHost, BattleStoryOneReachesTheBattleWithLayerMapAndDisplay) {
    const int rc = runHost(
        "wait scene CoverScene 2000; +10 battle story 1; wait scene GameScene 600; +100 drag 540 300 700 500 "
        "10; "
        "+10 wait",
        "--log info");
    EXPECT_EQ(rc, 0) << traceText;
    const int battle = find("input battle story 1");
    // A miss gives a negative index, so this must stop the test before the value serves as the
    // next search's start.
    ASSERT_GE(battle, 0) << traceText;
    const int scene = find("scene GameScene", battle);
    ASSERT_GT(scene, battle) << traceText;
    EXPECT_GE(find("form open battle", scene), scene);
    EXPECT_GT(find("input drag 540 300 700 500 10", scene), scene);
    const std::string logged = log();
    EXPECT_NE(logged.find("MapManager: res/maps.bin: 4 maps"), std::string::npos);
    EXPECT_NE(logged.find("GameLayer: battle layer ready"), std::string::npos) << logged;
}

TEST_F(BattleHost, APinnedClockReplaysABattleExactlyWithItsWaveLines) {
    const std::string script =
        "wait scene CoverScene 2000; +10 battle story 1; wait scene GameScene 600; +400 wait";
    ASSERT_EQ(runHost(script, "--clock 1700000000 --frames 700"), 0) << traceText;
    // Copied because the second run replaces the trace text.
    const std::string first = traceText;
    EXPECT_GE(find("battle wave 1 scene "), 0) << traceText;
    // Without a new save the second battle would start from what the first one stored, and the
    // traces could differ for that reason alone.
    freshSave();
    ASSERT_EQ(runHost(script, "--clock 1700000000 --frames 700"), 0) << traceText;
    EXPECT_EQ(traceText, first);
    for (const char* bad : {"--clock -1", "--clock x", "--clock 4102444801"}) {
        // A refused clock value must end the host with exit code 2.
        EXPECT_EQ(runHost("wait", bad), 2) << bad;
    }
}

// Opens the run's saved store in this process, and puts it back.
class SavedStore {
public:
    // The store is one instance for the whole process, so it is dropped before the path changes;
    // the next access then opens the file in the given folder. Two of these objects must not
    // overlap, since the end of either resets the path for both.
    explicit SavedStore(const std::filesystem::path& save) {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((save / "UserDefault.sqlite").string());
    }
    ~SavedStore() {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    eng::UserDefault* operator->() const { return eng::UserDefault::getInstance(); }
};

TEST_F(BattleHost, DragSteersThePlaneAndTheBombButtonSpendsOneBomb) {
    // The unnamed object lives only until the end of this statement, so the store is closed again
    // before the host starts on the same save.
    SavedStore(saveDir())->setIntegerForKey("propbombcount", 2);
    // The plane flies in for 1.5 s to (540, 200); the drag moves it by the finger's way.
    const int rc = runHost(
        "wait scene CoverScene 2000; +10 battle story 1; wait scene GameScene 600; +150 drag 540 300 700 500 "
        "10; "
        "+30 drag 700 500 2000 3000 4; +30 tap bt3; +60 tap bt3; +60 wait");
    ASSERT_EQ(rc, 0) << traceText;
    const int scene = find("scene GameScene");
    ASSERT_GE(scene, 0) << traceText;
    // The finger moves by (160, 200), so the plane goes from (540, 200) to (700, 400). The second
    // drag would take it by (1300, 2500) to (2000, 2900), past both screen limits.
    EXPECT_GT(find("input drag 540 300 700 500 10 (plane 540,200 -> 700,400)", scene), scene) << traceText;
    // Clamped to the screen.
    EXPECT_GT(find("input drag 700 500 2000 3000 4 (plane 700,400 -> 1080,1920)", scene), scene) << traceText;
    const int tap = find("input tap bt3", scene);
    ASSERT_GT(tap, scene) << traceText;
    const int spent = find("battle bomb used, 1 left", tap);
    EXPECT_GT(spent, tap) << traceText;
    // The second tap comes during the cool-down: the button takes no touch and nothing is spent.
    EXPECT_LT(find("battle bomb used, 0 left", tap), 0) << traceText;
    // Named, so the store stays open for both reads below. Their default of -1 tells a key that
    // was never written from a stored 0.
    SavedStore store(saveDir());
    EXPECT_EQ(store->getIntegerForKey("propbombcount", -1), 1);
    EXPECT_EQ(store->getIntegerForKey("accUseBombCount", -1), 1);
}

TEST_F(BattleHost, HelpShowsTheBattleCommands) {
    const std::filesystem::path file = saveDir().parent_path() / "help.txt";
    // The redirection travels inside the argument string and relies on a shell running the
    // command; the quotes keep a path with spaces whole.
    runHost("wait", "--help >'" + file.string() + "'");
    std::ifstream in(file);
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(help.find("battle MODE [LEVEL [DIFFICULTY]]"), std::string::npos) << help;
    EXPECT_NE(help.find("drag X1 Y1 X2 Y2 N"), std::string::npos);
    EXPECT_NE(help.find("--clock SECONDS"), std::string::npos);
    EXPECT_NE(help.find("battle boss dies ID"), std::string::npos);
}

TEST(BattleScript, ParsesBattleAndDragAndRefusesBadOnes) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    // Newlines part commands here, as semicolons do in the runs above. The arena line leaves out
    // its level, which must come out as 1.
    ASSERT_TRUE(host::parseScript("battle story 1\nbattle boss 3 2\nbattle arena\n+5 drag 1 2 3.5 4 6", "s",
                                  cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::Battle);
    EXPECT_EQ(cmds[0].mode, 0);
    EXPECT_EQ(cmds[0].level, 1);
    EXPECT_EQ(cmds[1].mode, 1);
    EXPECT_EQ(cmds[1].level, 3);
    EXPECT_EQ(cmds[1].difficulty, 2);
    EXPECT_EQ(cmds[2].mode, 4);
    EXPECT_EQ(cmds[2].level, 1);
    EXPECT_EQ(cmds[3].kind, host::ScriptCommand::Kind::Drag);
    EXPECT_FLOAT_EQ(cmds[3].x2, 3.5f);
    EXPECT_EQ(cmds[3].count, 6);
    // In order: no mode, an unknown mode, level 0, a difficulty past 2, one argument too many,
    // then a drag with no count, a count of 0 and a count that is no number.
    for (const char* bad : {"battle", "battle war 1", "battle story 0", "battle story 1 3",
                            "battle story 1 1 1", "drag 1 2 3 4", "drag 1 2 3 4 0", "drag 1 2 3 4 x"}) {
        EXPECT_FALSE(host::parseScript(bad, "s", cmds, error)) << bad;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must open with the script's name and line.
        EXPECT_EQ(error.rfind("s:1: ", 0), 0u) << error;
    }
}

}  // namespace
