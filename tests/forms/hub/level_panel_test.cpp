// The level panels "prepare" and "prepare1" as the player sees them: difficulty, stars, title,
// rewards, prop boxes and the plane to fly, through real taps and director frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/RunDataManager.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "forms/hub/FormMapIn.h"
#include "forms/support/LevelPanelFixture.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using formstest::LevelPanelTest;

// The plane tests find and count the picture under "bt9" by this tag, so the number has to match
// the one the panels give it. The chapter boss picture under "or23" carries 9528 instead.
constexpr int kPictureTag = 9527;

// Adds readers of the open panel to the shared fixture. They keep no pointers: each call looks its
// control up again by form and name, so a test may close and reopen a panel between two calls.
class LevelPanel : public LevelPanelTest {
protected:
    // Each row of the reward list: its template name and its amount.
    std::vector<std::string> rewards(const std::string& form) const {
        std::vector<std::string> rows;
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(control(form, "tb8"));
        // A missing panel gives an empty list, so a comparison with the expected rows fails with a
        // readable difference instead of a crash.
        if (!panel) return rows;
        for (UIBase* row : panel->getItems()) {
            std::string amount;
            // The row templates name their amount label differently, "tb10" or "tb19", so both are
            // tried. A row with neither still counts, as its name and a trailing space, which
            // keeps the number of rows honest.
            for (const char* name : {"tb10", "tb19"})
                if (auto* label = row->findChildByName<UILabelBase>("", name)) amount = label->getString();
            rows.push_back(row->getName() + " " + amount);
        }
        return rows;
    }
    // Rows count from 0 in list order. A missing panel or a row past the end gives null, and the
    // bound is checked before the item is read.
    UIBase* rowChild(const std::string& form, std::size_t row, const std::string& name) const {
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(control(form, "tb8"));
        if (!panel || row >= panel->getItems().size()) return nullptr;
        return panel->getItems()[row]->findChildByName(name);
    }
    std::vector<bool> stars() const {
        std::vector<bool> ticked;
        for (const char* name : {"or13", "or14", "or15"}) {
            // A box that is missing or of another type reads as unticked, so the result has three
            // entries whatever the panel holds.
            auto* box = dynamic_cast<UICheckBox*>(control("prepare", name));
            ticked.push_back(box && box->isChecked());
        }
        return ticked;
    }
    // The answer depends on the player's progress, so set that first: with level 5 at 1234 coins
    // it is 123 once normal has been cleared.
    int coins(int level, int difficulty) { return eco()->getAwardCoin(level, difficulty, true); }

    // The sample tables again, with the normal coin reward of story level 5 replaced.
    void reloadTablesWithLevel5Coins(int amount) {
        namespace fs = std::filesystem;
        std::vector<fs::path> sources;
        for (const auto& entry : fs::directory_iterator(fs::path(MORDAVEL_CONTENT_DIR) / "gamedata"))
            if (entry.path().extension() == ".json") sources.push_back(entry.path());
        // A directory is listed in no set order; sorting hands the tables to the writer in the
        // same order on each run.
        std::sort(sources.begin(), sources.end());
        tools::EditorDataWriter writer;
        for (const fs::path& path : sources) {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            std::string json = text.str();
            // The text has to match the sample file to the last space. If it doesn't, the tables
            // load unchanged and the caller's check for the new amount fails. The closing comma is
            // part of both texts, so the columns after the amount stay where they were.
            const std::string row = "\"Stage 5\", \"Break the blockade.\", 2000,";
            if (const auto at = json.find(row); at != std::string::npos)
                json.replace(at, row.size(),
                             "\"Stage 5\", \"Break the blockade.\", " + std::to_string(amount) + ",");
            std::string error;
            // A fatal assertion only leaves this helper, not the test that called it. Callers
            // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with
            // half-loaded tables.
            ASSERT_TRUE(writer.addJson(json, error)) << path << ": " << error;
        }
        const fs::path out = fs::path(eng::FileUtils::getInstance()->getWritablePath()) / "tables.bin";
        std::string error;
        ASSERT_TRUE(writer.writeFile(out.string(), error)) << error;
        // The manager takes a path, hence the temporary file. It is removed only after both
        // managers have been set up.
        ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile(out.string()));
        ASSERT_TRUE(SingletonT<zelmo::RunDataManager>::getInstance()->initDatas());
        fs::remove(out);
    }
};

TEST_F(LevelPanel, DefaultDifficultyFollowsWhatTheLevelHasCleared) {
    struct Case {
        std::vector<int> cleared;
        int selected;
    };
    // The choice is the number of cleared difficulties, held at 2, the last one: nothing cleared
    // gives 0, normal gives 1, normal and hard give 2, and all three still give 2.
    for (const Case& c : {Case{{}, 0}, Case{{0}, 1}, Case{{0, 1}, 2}, Case{{0, 1, 2}, 2}}) {
        // Levels count from 1 and this array from 0, so index 2 is level 3. Without the reset, the
        // marks of one case would carry over into the next.
        gameData()->ispassmode[2].reset();
        for (int d : c.cleared) gameData()->setIsPassLevelMode(3, d);
        ASSERT_NO_FATAL_FAILURE(openStory(3));
        SCOPED_TRACE(c.selected);
        auto* panel = popUp<zelmo::FormMapIn>("prepare");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getSelectedDifficulty(), c.selected);
        EXPECT_EQ(gameData()->levelDifficulty, c.selected);
        const char* buttons[] = {"bt4", "bt5", "bt6"};
        // Exactly one button may have the chosen look: with d running from 0 to 2, "bt4" plus d is
        // expected at 1 for the selected difficulty and at 0 for the others.
        for (int d = 0; d < 3; ++d) EXPECT_EQ(look("prepare", buttons[d]), d == c.selected ? 1 : 0) << d;
        EXPECT_EQ(shown("prepare", "or27"), c.cleared.empty()) << "hard opens once normal is cleared";
        EXPECT_EQ(shown("prepare", "or28"), c.cleared.size() < 2) << "hell opens once hard is cleared";
        // The default is worked out for a newly opened panel, so each case closes its own and lets
        // a frame pass before the next one opens.
        ui->removePopUpFormByName("prepare");
        step();
    }
}

TEST_F(LevelPanel, LockedDifficultiesShowTheirTipAndKeepTheChoiceAnOpenOneRedrawsStarsAndRewards) {
    // The kill percent decides the stars: 100 ticks all three here, while 55 on hard further down
    // ticks only the first.
    gameData()->setLevelKillPercent(4, 0, 100);
    ASSERT_NO_FATAL_FAILURE(openStory(4));
    EXPECT_EQ(stars(), (std::vector<bool>{true, true, true}));

    // Both locked buttons open the same popup, and only the tip id tells them apart: 3 for hard, 4
    // for hell. It is closed after each tap so that the second check can't pass on the first
    // popup.
    tapIn("prepare", "bt5");
    EXPECT_TRUE(isOpen("poptips1"));
    EXPECT_EQ(gameData()->tipId, 3);
    ui->removePopUpFormByName("poptips1");
    step();
    tapIn("prepare", "bt6");
    EXPECT_TRUE(isOpen("poptips1"));
    EXPECT_EQ(gameData()->tipId, 4);
    ui->removePopUpFormByName("poptips1");
    step();
    // Neither locked tap may have moved the choice, in the panel's own state or in the look of its
    // buttons.
    EXPECT_EQ(popUp<zelmo::FormMapIn>("prepare")->getSelectedDifficulty(), 0);
    EXPECT_EQ(look("prepare", "bt4"), 1);

    // Normal cleared with one star on hard: hard opens and its stars and rewards replace normal's.
    ui->removePopUpFormByName("prepare");
    step();
    gameData()->setIsPassLevelMode(4, 0);
    gameData()->setLevelKillPercent(4, 1, 55);
    ASSERT_NO_FATAL_FAILURE(openStory(4));
    // With normal cleared the panel opens on hard, so this tap goes back to normal first. The
    // later tap on "bt5" is then a real change that has to redraw the stars and the rows.
    tapIn("prepare", "bt4");
    EXPECT_EQ(rewards("prepare").size(), 2u) << "normal is cleared: no first-clear row";
    tapIn("prepare", "bt5");
    EXPECT_FALSE(isOpen("poptips1"));
    EXPECT_EQ(gameData()->levelDifficulty, 1);
    EXPECT_EQ((std::vector<int>{look("prepare", "bt4"), look("prepare", "bt5"), look("prepare", "bt6")}),
              (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(stars(), (std::vector<bool>{true, false, false}));
    // Hard has not been cleared, so its first-clear row of 24 is listed again above the coins. The
    // last row is a fifth of the coins, cut to a whole number.
    const int hardCoins = coins(4, 1);
    EXPECT_EQ(rewards("prepare"), (std::vector<std::string>{"or17 24", "or17 " + std::to_string(hardCoins),
                                                            "or33 " + std::to_string(hardCoins / 5)}));
}

TEST_F(LevelPanel, TitlesNameChapterAndStageOrTheBoss) {
    struct Case {
        std::string panel;
        int mode;
        int level;
        std::string title;
    };
    // The story cases fit chapters of six levels: 5 is the fifth of chapter 1, 12 closes chapter 2
    // and shows the chapter alone, and 13 opens chapter 3 as "3-1". For bosses the wording depends
    // on the panel, "BOSS 2" against "Stage 3", and the number is the boss's own.
    for (const Case& c : {Case{"prepare", 0, 12, "Stage 2"}, Case{"prepare", 0, 13, "Stage 3-1"},
                          Case{"prepare", 0, 5, "Stage 1-5"}, Case{"prepare", 1, 2, "BOSS 2"},
                          Case{"prepare1", 1, 3, "Stage 3"}}) {
        if (c.mode == 0)
            ASSERT_NO_FATAL_FAILURE(openStory(c.level));
        else
            ASSERT_NO_FATAL_FAILURE(openBoss(c.panel, c.level));
        EXPECT_EQ(text(c.panel, "tb4"), c.title);
        ui->removePopUpFormByName(c.panel);
        step();
    }
}

TEST_F(LevelPanel, AChaptersBossLevelShowsTheBossAndLeavesTheStarsAlone) {
    // Level 12 closes its chapter and level 11 does not, so the pair checks both sides of the
    // switch: "or23" is shown for the first and "or12" for the second.
    ASSERT_NO_FATAL_FAILURE(openStory(12));
    EXPECT_TRUE(shown("prepare", "or23"));
    EXPECT_NE(control("prepare", "or23")->getChildByTag(9528), nullptr);
    EXPECT_FALSE(shown("prepare", "or12"));
    tapIn("prepare", "bt4");
    // A lookup by tag stops at the first match and would pass with two pictures on top of each
    // other, so the children are counted.
    int pictures = 0;
    for (eng::Node* child : control("prepare", "or23")->getChildren()) pictures += child->getTag() == 9528;
    EXPECT_EQ(pictures, 1) << "a redraw replaces the picture";

    ui->removePopUpFormByName("prepare");
    step();
    ASSERT_NO_FATAL_FAILURE(openStory(11));
    EXPECT_FALSE(shown("prepare", "or23"));
    EXPECT_TRUE(shown("prepare", "or12"));
}

TEST_F(LevelPanel, RewardsListTheFirstClearOnlyUntilClearedAndTheSubscribersBonus) {
    // 1234 divides evenly by neither 5 nor 10, which brings out the rounding. The bonus is 1234 /
    // 5 = 246, the cleared reward 1234 / 10 = 123, and the bonus on that 123 / 5 = 24.
    ASSERT_NO_FATAL_FAILURE(reloadTablesWithLevel5Coins(1234));
    ASSERT_NO_FATAL_FAILURE(openStory(5));
    EXPECT_EQ(rewards("prepare"), (std::vector<std::string>{"or17 15", "or17 1234", "or33 246"}));
    EXPECT_TRUE(rowChild("prepare", 0, "tb9")->isVisible());
    EXPECT_FALSE(rowChild("prepare", 1, "tb9")->isVisible()) << "the coin row hides its label";
    EXPECT_TRUE(rowChild("prepare", 2, "or35")->isVisible());
    ui->removePopUpFormByName("prepare");
    step();

    gameData()->setIsPassLevelMode(5, 0);
    gameData()->setIsSubscribe(true);
    ASSERT_NO_FATAL_FAILURE(openStory(5));
    // Reopened after normal was cleared, the panel stands on hard, whose first clear is still to
    // come. The tap returns to normal, where that row has to be gone.
    tapIn("prepare", "bt4");
    const int cleared = coins(5, 0);
    EXPECT_EQ(cleared, 123) << "a cleared difficulty pays a tenth";
    EXPECT_EQ(rewards("prepare"), (std::vector<std::string>{"or17 123", "or33 24"}));
    EXPECT_FALSE(rowChild("prepare", 1, "or35")->isVisible()) << "a subscriber has the bonus already";
}

TEST_F(LevelPanel, BossPanelsListThreeRowsUntilTheBossIsBeatenThenTwo) {
    // Both panels have to list the same amounts in the same order; only the names of their row
    // templates differ.
    for (const std::string panel : {"prepare", "prepare1"}) {
        SCOPED_TRACE(panel);
        // Index 1 is boss 2. The first pass marks that boss as beaten, so without this reset the
        // second panel would start with two rows instead of three.
        gameData()->passbossmode[1].reset();
        ASSERT_NO_FATAL_FAILURE(openBoss(panel, 2));
        const std::string first = panel == "prepare" ? "or17" : "or19";
        const std::string bonus = panel == "prepare" ? "or33" : "or31";
        const int unbeaten = coins(2, 0);
        EXPECT_EQ(unbeaten, 60000);
        // The bonus follows the coins at a fifth in both states: 60000 gives 12000, and the tenth
        // paid after a win, 6000, gives 1200.
        EXPECT_EQ(rewards(panel),
                  (std::vector<std::string>{first + " 40", first + " 60000", bonus + " 12000"}));
        ui->removePopUpFormByName(panel);
        step();
        gameData()->setIsPassBossMode(2, 0);
        ASSERT_NO_FATAL_FAILURE(openBoss(panel, 2));
        EXPECT_EQ(rewards(panel), (std::vector<std::string>{first + " 6000", bonus + " 1200"}));
        ui->removePopUpFormByName(panel);
        step();
    }
    // The boss variant of "prepare" has no difficulty choice and no profile in its header.
    ASSERT_NO_FATAL_FAILURE(openBoss("prepare", 1));
    EXPECT_FALSE(shown("prepare", "or22"));
    EXPECT_FALSE(shown("prepare", "or12"));
    EXPECT_EQ(text("prepare", "tb1"), gameData()->myName);
}

TEST_F(LevelPanel, PropBoxesOfBothPanels) {
    for (const std::string panel : {"prepare", "prepare1"}) {
        SCOPED_TRACE(panel);
        // The tick marks have different names in the two panels, shifted by one, while the buttons
        // and count labels share theirs. Index p stands for prop p in both lists.
        const std::vector<std::string> ticks = panel == "prepare"
                                                   ? std::vector<std::string>{"or24", "or25", "or26"}
                                                   : std::vector<std::string>{"or23", "or24", "or25"};
        GameData* data = gameData();
        data->setOnceUpLimitTip(true);  // the tip has a test of its own
        for (int p = 0; p < 3; ++p) {
            // setPropCount takes a change, not a total, so adding the negative stock brings it to
            // 0. The second panel needs this because the first pass leaves stock and choices
            // behind.
            data->setPropCount(p, -data->getPropCount(p));
            data->setPropType(p, false);
        }
        data->setPropCount(0, 2);
        data->setPropCount(2, 1);
        data->setPropType(1, true);  // left over without stock
        if (panel == "prepare")
            ASSERT_NO_FATAL_FAILURE(openStory(2));
        else
            ASSERT_NO_FATAL_FAILURE(openBoss(panel, 1));

        // Stock 0: empty count and its mark; the stale choice is dropped.
        EXPECT_EQ(text(panel, "tb12"), "");
        EXPECT_TRUE(shown(panel, "bt15"));
        EXPECT_FALSE(shown(panel, ticks[1]));
        EXPECT_FALSE(data->getPropType(1));
        EXPECT_EQ(text(panel, "tb11"), "2");
        EXPECT_FALSE(shown(panel, "bt14"));

        // Tapping an empty box leads to the purchase popup instead of a choice, and buyPropIndex
        // says which prop it was opened for.
        tapIn(panel, "bt11");
        EXPECT_FALSE(data->getPropType(1)) << "a prop without stock can't be chosen";
        EXPECT_TRUE(isOpen("firepower"));
        EXPECT_EQ(data->buyPropIndex, 1);
        ui->removePopUpFormByName("firepower");
        step();

        // While a prop is chosen, its label shows the stock less one, here 2 - 1 = 1. The stock
        // itself is untouched until the battle starts.
        tapIn(panel, "bt10");
        EXPECT_TRUE(data->getPropType(0));
        EXPECT_EQ(text(panel, "tb11"), "1") << "what the start will leave";
        EXPECT_TRUE(shown(panel, ticks[0]));
        EXPECT_EQ(look(panel, "bt10"), 1);

        // One prop at a time can be chosen by tapping. Moving the choice gives prop 0 its full
        // count of 2 back and takes prop 2 from 1 to "0", which is not the same as the empty text
        // of a prop without stock.
        tapIn(panel, "bt12");
        EXPECT_EQ((std::vector<bool>{data->getPropType(0), data->getPropType(1), data->getPropType(2)}),
                  (std::vector<bool>{false, false, true}))
            << "the choice moves";
        EXPECT_EQ(text(panel, "tb11"), "2");
        EXPECT_EQ(text(panel, "tb13"), "0");
        EXPECT_EQ(look(panel, "bt10"), 0);
        EXPECT_FALSE(shown(panel, ticks[0]));
        EXPECT_TRUE(shown(panel, ticks[2]));

        tapIn(panel, "bt12");
        EXPECT_FALSE(data->getPropType(2)) << "a second tap takes the choice back";
        EXPECT_EQ(text(panel, "tb13"), "1");

        // A purchase made elsewhere shows through "propShow".
        data->setPropCount(1, 3);
        // The stock was changed behind the panel's back, so the label follows only once the named
        // refresh has been called and frames have run.
        ui->callUIRefreshFunctionsWithName("propShow");
        step(2);
        EXPECT_EQ(text(panel, "tb12"), "3");
        EXPECT_FALSE(shown(panel, "bt15"));
        ui->removePopUpFormByName(panel);
        step();
    }
}

TEST_F(LevelPanel, TheTopPropTipShowsOnceInThePlayersLifeAlsoFromARedraw) {
    GameData* data = gameData();
    data->setPropCount(0, 1);
    data->setPropCount(2, 1);
    data->setPropType(0, true);
    ASSERT_NO_FATAL_FAILURE(openStory(2));
    // Chosen through the switch from another prop: the redraw shows the tip.
    tapIn("prepare", "bt12");
    // Prop 0 was chosen before the panel opened, so the tap on "bt12" moved the choice to prop 2,
    // and that change brings the tip.
    EXPECT_TRUE(isOpen("poptips1"));
    EXPECT_EQ(gameData()->tipId, 36);
    EXPECT_TRUE(data->onceUpLimitTip);
    ui->removePopUpFormByName("poptips1");
    // Prop 2 is still chosen: the first tap takes it back and the second chooses it again. The
    // second would bring the tip once more if the flag were not kept.
    tapIn("prepare", "bt12");
    tapIn("prepare", "bt12");
    EXPECT_FALSE(isOpen("poptips1")) << "once in the player's life";

    // A new player's panel opened with the prop already chosen.
    ui->removePopUpFormByName("prepare");
    step();
    // Clearing the flag stands in for a new player. The prop is chosen before the panel opens, so
    // no tap can be what shows the tip.
    gameData()->setOnceUpLimitTip(false);
    gameData()->setPropType(2, true);
    ASSERT_NO_FATAL_FAILURE(openStory(2));
    step();
    EXPECT_TRUE(isOpen("poptips1")) << "a panel opened with the prop chosen shows it too";
    // isOpen would also be true with two tips open, so the open popups are counted by name.
    int tips = 0;
    for (const std::string& name : openPopUps()) tips += name == "poptips1";
    EXPECT_EQ(tips, 1);
}

TEST_F(LevelPanel, ThePlanePictureComesBackAfterThePlaneChoice) {
    for (const std::string panel : {"prepare", "prepare1"}) {
        SCOPED_TRACE(panel);
        // The two indexes differ on purpose: only a panel that sets battlePlane from the player's
        // own plane while opening ends up with 2.
        gameData()->setCurPlaneIndex(2);
        gameData()->battlePlane = 9;  // left over from another panel
        if (panel == "prepare")
            ASSERT_NO_FATAL_FAILURE(openStory(1));
        else
            ASSERT_NO_FATAL_FAILURE(openBoss(panel, 1));
        EXPECT_EQ(gameData()->battlePlane, 2) << "a panel starts with the player's own plane";
        UIBase* plane = control(panel, "bt9");
        ASSERT_NE(plane->getChildByTag(kPictureTag), nullptr);

        tapIn(panel, "bt9");
        // The picture has to leave as soon as the choice opens, and it stays away after that popup
        // has closed until "showPlaneShip" is sent.
        EXPECT_EQ(plane->getChildByTag(kPictureTag), nullptr);
        EXPECT_TRUE(isOpen("selectship"));
        ui->removePopUpFormByName("selectship");
        step();
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("showPlaneShip");
        EXPECT_EQ(plane->getChildByTag(kPictureTag), nullptr) << "shown on the next tick";
        step();
        ASSERT_NE(plane->getChildByTag(kPictureTag), nullptr) << "nothing chosen: the same plane again";

        // This time the event arrives while a picture is still there, so it has to be replaced;
        // adding without removing would make the count 2.
        gameData()->battlePlane = 5;
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("showPlaneShip");
        step();
        int pictures = 0;
        for (eng::Node* child : plane->getChildren()) pictures += child->getTag() == kPictureTag;
        EXPECT_EQ(pictures, 1);
        ui->removePopUpFormByName(panel);
        step(2);
    }
}

TEST_F(LevelPanel, APanelGoingLeavesOtherListenersOfThePlaneChoice) {
    int heard = 0;
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // Listens under the same event name as the panels. If a closing panel removed listeners by
    // name and not just its own, this one would go too and heard would stay at 0.
    eng::EventListenerCustom* other =
        events->addCustomEventListener("showPlaneShip", [&](eng::EventCustom*) { ++heard; });
    for (const std::string panel : {"prepare", "prepare1"}) {
        if (panel == "prepare")
            ASSERT_NO_FATAL_FAILURE(openStory(1));
        else
            ASSERT_NO_FATAL_FAILURE(openBoss(panel, 1));
        ui->removePopUpFormByName(panel);
        step(2);
    }
    events->dispatchCustomEvent("showPlaneShip");
    EXPECT_EQ(heard, 1);
    // The callback refers to the local counter, so it has to be removed before the test returns; a
    // later event would otherwise write to a variable that no longer exists.
    events->removeEventListener(other);
}

}  // namespace
