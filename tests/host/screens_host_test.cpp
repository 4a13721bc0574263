// The shell's own screens opened in the host by scripted taps: the hub's avatar opens the
// settings screen, a failed social login there shows the notice "poptips1", the settings
// screen's language button opens the language pop-up, and choosing Japanese reloads the title.
#include "support/HostFixture.h"

namespace {

using HostScreens = HostTest;

TEST_F(HostScreens, SettingsTipAndLanguageScreensOpenByScriptedTaps) {
    quietSave();
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/or9; wait form xinxi 60;"
        "+2 tap xinxi/bt10; wait form poptips1 60;"
        "+2 tap poptips1/bt1;"
        "+3 tap xinxi/bt14; wait form language 60;"
        "+2 tap language/bt6; +2 tap language/bt2; wait scene CoverScene 60",
        "", "{\"loginSuccess\": false}");
    ASSERT_EQ(rc, 0) << dump();

    const int hub = find("scene MainMenuScene");
    const int settings = find("popup open xinxi", hub);
    ASSERT_GE(settings, 0) << dump();
    const int login = find("bridge login()", settings);
    ASSERT_GE(login, 0) << dump();
    const int notice = find("popup open poptips1", login);
    ASSERT_GE(notice, 0) << dump();
    EXPECT_GE(find("popup close poptips1", notice), 0) << dump();
    const int language = find("popup open language", notice);
    ASSERT_GE(language, 0) << dump();
    // Confirming another language goes straight back to the title, without a fade.
    const int title = find("scene CoverScene", language);
    ASSERT_GE(title, 0) << dump();
    EXPECT_EQ(find("fade", language), -1) << dump();
    EXPECT_GE(find("form open title", title), 0) << dump();
}

}  // namespace
