// Gift codes in the host: the hub's entry opens "codegift", the host's `type` action fills its
// text box, and a local gift-code server reached through the server address setting grants.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "host/HostScript.cpp"
#include "shell/support/game_server.h"
#include "support/HostFixture.h"

namespace {

using HostCodeGift = HostTest;

TEST_F(HostCodeGift, ATypedCodeIsRedeemedThroughTheHubsEntry) {
    quietSave();
    shelltest::GameServer server;
    server.answer("/api/Redcode/authRedCode",
                  {200, R"({"status":200,"data":[{"goods_id":"0","goods_num":"500"}],"error":""})"});
    environment = "MORDAVEL_SERVER_URL=" + server.base();
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt31; wait form codegift 60; +2 type codegift/tb2 SPRING 2026; +2 tap codegift/bt2;"
        "wait form dailybox 300000; +5 wait",
        // Answers land at defined frames, so a slow machine cannot outrun the frame limit.
        "--clock 1800000000");
    ASSERT_EQ(rc, 0) << dump() << log();
    EXPECT_GE(find("input type codegift/tb2 SPRING 2026"), 0) << dump();
    const auto seen = server.seen("/api/Redcode/authRedCode");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].field("redcode"), "SPRING 2026");
}

TEST_F(HostCodeGift, HelpTellsTheTypeAction) {
    const int rc =
        std::system((std::string("'") + MORDAVEL_HOST_EXE + "' --help | grep -q 'type NAME TEXT'").c_str());
    EXPECT_EQ(rc, 0);
}

TEST(CodeGiftScript, TypeTakesATextBoxAndTheRestOfTheCommand) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(host::parseScript("+2 type codegift/tb2 AB  12 x", "s", cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::Type);
    EXPECT_EQ(cmds[0].name, "codegift/tb2");
    EXPECT_EQ(cmds[0].typed, "AB 12 x");
    for (const char* bad : {"type", "type tb2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(host::parseScript(bad, "s", cmds, error));
        EXPECT_NE(error.find("type needs a text box name and a text"), std::string::npos) << error;
    }
}

}  // namespace
