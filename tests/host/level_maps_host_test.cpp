// The level maps in the host: from the hub into the story map, past its first tutorial, a drag
// of the chain and back, and level 1 tapped where it stands opens its panel; with a save that
// has the stars for the boss mode and boss level 1's story level cleared, the boss map and its
// first level's panel.
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

using HostLevelMaps = HostTest;

TEST_F(HostLevelMaps, TheStoryMapScrollsAndLevel1OpensItsPanel) {
    // On a fresh save the hub's first tutorial passes a tap on the story button once its step
    // has run 60 frames; the story map then starts its first tutorial, whose skip button (top
    // right) takes taps as late. Level 1's button stands at (300, 250) with the chain at its
    // bottom.
    const int rc = runHost(std::string(HOST_TO_HUB) +
                           "+70 tap Mainmenu/bt6; wait scene MapScene 60; wait form stage 10;"
                           "+120 tap 975 1820;"
                           "+5 drag 540 1500 540 300 12; +5 drag 540 300 540 1500 12;"
                           "+5 tap 300 250; wait form prepare 30");
    ASSERT_EQ(rc, 0) << dump() << log();
    const int map = find("scene MapScene");
    ASSERT_GE(map, 0) << dump();
    EXPECT_GE(find("form open stage", map), 0) << dump();
    const int drag = find("input drag 540 1500 540 300 12", map);
    ASSERT_GE(drag, 0) << dump();
    const int panel = find("popup open prepare", drag);
    ASSERT_GE(panel, 0) << dump();
    EXPECT_EQ(find("popup open poptips1", map), -1) << dump();
    EXPECT_EQ(log().find("tmx "), std::string::npos) << "every segment file reads";
}

TEST_F(HostLevelMaps, TheBossMapOpensBossLevel1sPanel) {
    {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
        eng::UserDefault* store = eng::UserDefault::getInstance();
        store->setIntegerForKey("normalStarCount", 18);
        store->setIntegerForKey("normalTopLevel", 4);
        // Story level 3 (boss level 1's) cleared on normal; the first map tutorial seen.
        store->setStringForKey("ispassmode2", "001");
        store->setStringForKey("propteachlevel", "1");
        store->flush();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    // Boss level 1's button stands at (300, 300) with the chain at its bottom.
    const int rc = runHost(std::string(HOST_TO_HUB) +
                           "+5 tap Mainmenu/bt4; wait scene BossMapScene 60; wait form boss 10;"
                           "+5 drag 540 1500 540 700 8; +5 drag 540 700 540 1500 8;"
                           "+5 tap 300 300; wait form prepare1 30");
    ASSERT_EQ(rc, 0) << dump() << log();
    const int map = find("scene BossMapScene");
    ASSERT_GE(map, 0) << dump();
    EXPECT_GE(find("form open boss", map), 0) << dump();
    EXPECT_GE(find("popup open prepare1", map), 0) << dump();
    EXPECT_EQ(find("popup open poptips1"), -1) << dump();
}

}  // namespace
