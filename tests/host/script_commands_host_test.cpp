// The script commands a newcomer leans on: `controls` lists what a tap reaches, `wait net`
// waits for the server, and `battle` refuses to start on data not yet loaded or on a level the
// design tables do not have.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/HostScript.cpp"
#include "shell/support/game_server.h"
#include "support/HostFixture.h"

namespace {

using HostScriptCommands = HostTest;

// The parser is called directly, because HostScript.cpp is compiled into this test by its include,
// so no host process runs here.
TEST(ScriptCommands, ParsesControlsAndWaitNet) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(host::parseScript("wait net\nwait net 50\ncontrols\ncontrols Mainmenu", "s", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::WaitNet);
    // A bare "wait net" gets a limit of 600 frames, and a number after it replaces that limit, as
    // the 50 does below.
    EXPECT_EQ(cmds[0].timeout, 600);
    EXPECT_EQ(cmds[1].timeout, 50);
    EXPECT_EQ(cmds[2].kind, host::ScriptCommand::Kind::Controls);
    EXPECT_EQ(cmds[2].name, "");
    EXPECT_EQ(cmds[3].name, "Mainmenu");
    // The rejected forms are a limit that is no number, a surplus argument, a negative limit and a
    // second form name. Each error has to start with the source name given to the parser and the
    // position of the command, here "s:1: ".
    for (const char* bad : {"wait net x", "wait net 1 2", "wait net -1", "controls a b"}) {
        EXPECT_FALSE(host::parseScript(bad, "s", cmds, error)) << bad;
        EXPECT_EQ(error.rfind("s:1: ", 0), 0u) << error;
    }
}

TEST(ScriptCommands, HelpShowsControlsInAnExample) {
    // The single quotes keep a path with spaces as one word for the shell.
    const std::string help = std::string("'") + MORDAVEL_HOST_EXE + "' --help";
    for (const char* text : {"controls [FORM]", "wait net [N]", "controls Mainmenu'"}) {
        SCOPED_TRACE(text);
        // The pipeline's status is that of grep, so 0 means the text was found. With -F the
        // brackets in "[FORM]" and "[N]" are matched literally, not as a character class.
        EXPECT_EQ(std::system((help + " | grep -qF \"" + text + "\"").c_str()), 0);
    }
}

TEST_F(HostScriptCommands, BattleRefusesBeforeTheGameHasLoadedAndLevelsPastTheTables) {
    struct Case {
        const char* script;
        // The expected start of the message. The text for level 999 stops before the highest
        // level, so growing the tables does not break the test.
        const char* refusal;
    };
    for (const Case& c : {
             Case{"battle story 1",
                  "--do:1: battle story 1: the game is still loading: wait for the title first"},
             Case{"wait scene PreloadScene; +3 battle boss 1",
                  "--do:2: battle boss 1: the game is still loading"},
             Case{"wait form title; battle story 999",
                  "--do:2: battle story 999: story level 999 is not in the design tables (they have levels 1 "
                  "to"},
             Case{"wait form title; battle boss 200",
                  "--do:2: battle boss 200: boss level 200 is not in the design"},
         }) {
        SCOPED_TRACE(c.script);
        // The host exits with 3 when a script command fails and with 0 when the script runs
        // through.
        EXPECT_EQ(runHost(c.script), 3) << dump();
        EXPECT_GE(find(std::string("script error ") + c.refusal), 0) << dump();
        // Neither scene may appear, which shows that the refusal comes before the battle changes
        // anything on screen.
        EXPECT_EQ(find("scene LoadingScene"), -1) << dump();
        EXPECT_EQ(find("scene GameScene"), -1) << dump();
    }
    // A level the tables have starts.
    EXPECT_EQ(runHost("wait form title; battle story 1; wait scene GameScene 600"), 0) << dump();
}

TEST_F(HostScriptCommands, ControlsListTheHubsButtonsWhereATapFindsThem) {
    quietSave();
    ASSERT_EQ(runHost(std::string(HOST_TO_HUB) + "+60 controls Mainmenu; controls; +1 tap Mainmenu/bt6"), 0)
        << dump();
    const int listed = find("input controls Mainmenu");
    ASSERT_GE(listed, 0) << dump();
    // The search starts one line further on because the shorter text also matches the first
    // listing's own line. The lines between the two markers are then the hub's list.
    const int all = find("input controls", listed + 1);
    ASSERT_GT(all, listed) << dump();
    std::vector<std::string> hub, everything;
    for (int i = listed + 1; i < all; ++i) {
        const std::string& line = trace[static_cast<size_t>(i)];
        const size_t at = line.find("] control ");
        ASSERT_NE(at, std::string::npos) << line;
        // Skipping the two characters "] " drops the frame prefix, so an entry starts at "control
        // " and can be compared with the other list.
        hub.push_back(line.substr(at + 2));
    }
    // No marker closes the second list, so it ends at the first trace line that is not a control.
    for (size_t i = static_cast<size_t>(all) + 1;
         i < trace.size() && trace[i].find("] control ") != std::string::npos; ++i)
        everything.push_back(trace[i].substr(trace[i].find("] control ") + 2));
    // The mode entries the other tests tap, each a button of the hub's layout.
    for (const char* name : {"bt2", "bt3", "bt4", "bt6"}) {
        // Only the start of the line is compared, which leaves the button's position free to
        // change with the layout.
        const std::string prefix = std::string("control Mainmenu/") + name + " button at ";
        bool seen = false;
        for (const std::string& line : hub) seen = seen || line.rfind(prefix, 0) == 0;
        EXPECT_TRUE(seen) << name << "\n" << dump();
    }
    // Without a form the list covers every open form, the hub's lines among them.
    for (const std::string& line : hub)
        EXPECT_NE(std::find(everything.begin(), everything.end(), line), everything.end()) << line;
    // The centre listed is where a tap by name lands.
    const int tap = find("input tap Mainmenu/bt6 at ");
    // This must stop the test on a miss, since -1 cast to size_t would index far outside the
    // trace.
    ASSERT_GE(tap, 0) << dump();
    const std::string where = trace[size_t(tap)].substr(trace[size_t(tap)].find(" at ") + 4);
    bool same = false;
    for (const std::string& line : hub)
        same = same || line.find("Mainmenu/bt6 button at " + where) != std::string::npos;
    EXPECT_TRUE(same) << where << "\n" << dump();
}

TEST_F(HostScriptCommands, ControlsShowATextBoxWithWhatWasTypedIntoIt) {
    quietSave();
    // The typed text contains a space, so the command has to take "SPRING 26" whole and not stop
    // at the first word.
    ASSERT_EQ(
        runHost(
            std::string(HOST_TO_HUB) +
            "+2 tap Mainmenu/bt31; wait form codegift 60; +2 type codegift/tb2 SPRING 26; controls codegift"),
        0)
        << dump();
    const int listed = find("input controls codegift");
    ASSERT_GE(listed, 0) << dump();
    const int box = find("control codegift/tb2 editbox at ", listed);
    ASSERT_GT(box, listed) << dump();
    EXPECT_NE(trace[size_t(box)].find("\"SPRING 26\""), std::string::npos) << trace[size_t(box)];
    EXPECT_GT(find("control codegift/bt2 button at ", listed), listed) << dump();
    EXPECT_EQ(find("control Mainmenu/", listed), -1) << "only the chosen form's controls\n" << dump();
}

TEST_F(HostScriptCommands, ControlsOfAFormThatIsNotOpenFailTheRun) {
    quietSave();
    EXPECT_EQ(runHost(std::string(HOST_TO_HUB) + "+60 controls shop"), 3) << dump();
    // Commands are counted across the whole script: HOST_TO_HUB supplies the first three, so this
    // one is number 4.
    EXPECT_GE(find("script error --do:4: controls shop: no open form is or holds the layout 'shop'"), 0)
        << dump();
}

// A board's answers held back longer than the wait allows fail it, as the other waits do.
TEST_F(HostScriptCommands, WaitNetTimesOutWhileTheServerHoldsItsAnswer) {
    shelltest::GameServer server;
    server.answer("/api/Index/setRaktype",
                  shelltest::GameServer::Reply{200, "{\"code\":0}", "application/json", 3000});
    server.answer("/api/Index/getUserRakInfo",
                  shelltest::GameServer::Reply{200, "{\"data\":[]}", "application/json", 3000});
    quietSave();
    // 33 stars open the arena; without them the tap on bt3 would not bring up the form that the
    // script waits for.
    seed("normalStarCount", "33");
    environment = "MORDAVEL_SERVER_URL='" + server.base() + "'";
    EXPECT_EQ(runHost(std::string(HOST_TO_HUB) + "+2 tap Mainmenu/bt3; wait form arena 60; wait net 5"), 3)
        << dump();
    // After the three commands of HOST_TO_HUB come the tap, the wait for the form and this wait,
    // hence position 6.
    EXPECT_GE(find("script error --do:6: wait net 5: not reached after 5 frames"), 0) << dump();
}

}  // namespace
