// The hangar in the host, from a save whose day has already been rolled over (no daily pop-up
// due) and whose tutorials are skipped: the hub's plane button opens the hangar, whose coin
// upgrade raises the chosen plane one level and is saved. With tutorials on, the hub's hint
// leads into the hangar, whose page runs its own tutorial.
#include <string>

#include "data/DailyTaskManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

class HostHangar : public HostTest {
protected:
    // Opens the save folder's store for the test itself.
    eng::UserDefault* openSave() {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
        return eng::UserDefault::getInstance();
    }
    void closeSave() {
        eng::UserDefault::getInstance()->flush();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    void seedSave(int coins) {
        eng::UserDefault* store = openSave();
        const std::tm now = eng::Clock::localTime();
        const std::string today = DailyTaskManager::dayKey(now.tm_year, now.tm_mon, now.tm_mday);
        store->setBoolForKey(today.c_str(), true);
        store->setStringForKey("lastrefreshday", today);
        store->setBoolForKey("isSkipTeach", true);
        store->setBoolForKey("hassignintoday", true);
        store->setBoolForKey("sevenDaySign", true);
        store->setBoolForKey("isPopSubcribeUI", true);
        store->setIntegerForKey("coin", coins);
        closeSave();
    }
};

TEST_F(HostHangar, TheHubsPlaneButtonOpensTheHangarWhoseCoinUpgradeIsSaved) {
    seedSave(100000);
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt7; wait form upgrade 60;"
        "+20 tap upgrade/bt11; +10 wait");
    ASSERT_EQ(rc, 0) << dump();
    const int hangar = find("popup open upgrade");
    ASSERT_GE(hangar, 0) << dump();
    EXPECT_GE(find("input tap upgrade/bt11", hangar), 0) << dump();

    eng::UserDefault* store = openSave();
    EXPECT_EQ(store->getIntegerForKey("planepowerlevel0", -1), 1);
    // Plane 0's first level costs 800 coins.
    EXPECT_EQ(store->getIntegerForKey("coin", -1), 100000 - 800);
    closeSave();
}

TEST_F(HostHangar, AWingmanBoughtWithCoinsOnTheLeftTabIsEquippedAndSaved) {
    seedSave(0);
    // Wingman 0 opens at level 0 and costs no coins.
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt8; wait form upgrade 60;"
        "+20 tap upgrade/bt18; wait form DB_AD 60;"
        "+5 tap DB_AD/bt1; +5 tap upgrade/bt9; +10 wait");
    ASSERT_EQ(rc, 0) << dump();
    const int reward = find("popup open DB_AD");
    ASSERT_GE(reward, 0) << dump();
    EXPECT_GE(find("popup close DB_AD", reward), 0) << dump();

    eng::UserDefault* store = openSave();
    const std::string unlocked = store->getStringForKey("wingmanunclockstatus", "");
    ASSERT_EQ(unlocked.size(), 8u) << unlocked;
    EXPECT_EQ(unlocked.back(), '1');
    EXPECT_EQ(store->getIntegerForKey("isuseleftwingman", -9), 0);
    closeSave();
}

TEST_F(HostHangar, TheHubsHintLeadsToTheHangarWhosePageRunsItsTutorial) {
    const struct {
        const char* name;
        int stars;
        bool level3Cleared;
        const char* hubButton;  // the hole of the hub's tutorial
        int hubTeach, hangarTeach, flag;
    } cases[] = {
        {"plane page", 7, false, "Mainmenu/bt7", 15, 16, 8},
        {"left wingman page", 10, true, "Mainmenu/bt8", 18, 19, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshSave();
        seedSave(100000);
        eng::UserDefault* store = openSave();
        store->setBoolForKey("isSkipTeach", false);
        store->setStringForKey("propteachlevel", "11");  // the first tutorials shown
        store->setIntegerForKey("normalStarCount", c.stars);
        if (c.level3Cleared)
            for (const char* key : {"ispassmode0", "ispassmode1", "ispassmode2"})
                store->setStringForKey(key, "001");
        closeSave();
        const int rc =
            runHost(std::string(HOST_TO_HUB) +
                    "+65 tap " + c.hubButton + "; wait form upgrade 60; +60 wait");
        ASSERT_EQ(rc, 0) << dump();
        const int hub = find("teach start " + std::to_string(c.hubTeach));
        ASSERT_GE(hub, 0) << dump();
        const int hangar = find("popup open upgrade", hub);
        ASSERT_GT(hangar, hub) << dump();
        EXPECT_GT(find("teach start " + std::to_string(c.hangarTeach), hangar), hangar) << dump();
        EXPECT_EQ(missedLookups(), "");
        store = openSave();
        EXPECT_EQ(store->getStringForKey("propteachlevel", "").size() >= size_t(c.flag), true);
        EXPECT_EQ(store->getStringForKey("propteachlevel", "").rbegin()[c.flag - 1], '1');
        closeSave();
    }
}

}  // namespace
