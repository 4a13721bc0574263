// The online-gift pop-up "online" on the sample content: the six stages against the clock,
// what a claim grants and restarts, the return from the background and double taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/platform/Clock.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

// Puts GameData's online clock into a chosen state with at(), opens "online" and reads the rows of
// "tb2", where the row index is the stage. Rows below onlineGiftIndex are claimed, the row at it
// is running or due, and later ones are locked; index 6 means that all six are claimed. at() has
// to run before open(). items() and text() look the controls up on each call, so they can be used
// again after a claim.
class OnlineGift : public formstest::GameFormsTest {
protected:
    // Stage `stage` needing `need` seconds, of which `passed` are on the clock.
    void at(int stage, int need, int passed) {
        GameData* data = gameData();
        data->onlineGiftIndex = stage;
        data->onlineGiftTime = need;
        // The start is moved into the past while the clock stays at kNow: at(0, 300, 299) leaves
        // one second to wait.
        data->onlineClockStart = kNow - passed;
        // With both flags down the form works from the numbers above. The background test raises
        // them to have the saved remainder used instead.
        data->onlineClockRestart = false;
        data->onlineTimeRestore = false;
    }
    // Empty when the panel is missing or of another type, so the size has to be right before a row
    // is indexed.
    std::vector<UIBase*> items() {
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(control("online", "tb2"));
        return panel ? panel->getItems() : std::vector<UIBase*>{};
    }
    // "?" marks a missing label and keeps it apart from the empty text expected of a claimed row.
    static std::string text(UIBase* item, const char* name) {
        auto* label = dynamic_cast<UILabelBase*>(item->findChildByName(name));
        return label ? label->getString() : "?";
    }
    // Returns void because ASSERT_NE needs that. A failure leaves only this helper, and the
    // calling test goes on.
    void open() {
        ASSERT_NE(ui->popUpFormByName("online"), nullptr);
        step();
    }
    int completed() { return gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::CompleteOnlineGift)]; }
};

TEST_F(OnlineGift, StagesAgainstTheClock) {
    struct Case {
        int stage, need, passed;
        bool claimable;  // the current stage's button shown
    };
    // 299 and 300 of 300 seconds are the two sides of the limit, 100000 of 600 is long overdue,
    // and stage 6 lies past the last row, so its six rows are expected as claimed.
    for (const Case c : {Case{0, 300, 0, false}, Case{0, 300, 299, false}, Case{0, 300, 300, true},
                         Case{3, 600, 100000, true}, Case{5, 900, 10, false}, Case{6, 0, 50, false}}) {
        SCOPED_TRACE(c.stage * 1000 + c.passed);
        at(c.stage, c.need, c.passed);
        open();
        const std::vector<UIBase*> rows = items();
        ASSERT_EQ(rows.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            UIBase* button = rows[i]->findChildByName("bt2");
            UIBase* mark = rows[i]->findChildByName("or5");
            UIBase* countdown = rows[i]->findChildByName("tb5");
            if (i > c.stage) {
                // A locked row keeps its button in view but without touch, so visibility alone
                // doesn't tell whether a stage can be claimed.
                EXPECT_TRUE(button->isVisible());
                EXPECT_FALSE(button->isEnableUserTouch());
                EXPECT_FALSE(mark->isVisible());
            } else if (i == c.stage) {
                EXPECT_EQ(button->isVisible(), c.claimable);
                if (c.claimable) { EXPECT_TRUE(button->isEnableUserTouch()); }
                EXPECT_FALSE(mark->isVisible());
                // Button and countdown exclude each other on the current row.
                EXPECT_EQ(countdown->isVisible(), !c.claimable);
                const int left = c.need - c.passed;
                // An overdue stage reads zero, not a negative time: 600 - 100000 becomes 0. The
                // text is compared even while the label is hidden.
                EXPECT_EQ(text(rows[i], "tb5"), Tools::toTime(left > 0 ? left : 0));
            } else {
                EXPECT_FALSE(button->isVisible());
                EXPECT_TRUE(mark->isVisible());
                EXPECT_EQ(text(rows[i], "tb5"), "");
            }
        }
        ui->removePopUpFormByName("online");
        step();
    }
}

TEST_F(OnlineGift, AClaimGrantsListsAloneAndRestartsTheClock) {
    GameData* data = gameData();
    zelmo::RDOnlineData* table = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDOnlineData>();
    listen("showMainOnlineGift");
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        // Needs 60 seconds and has 60, so the stage is due as soon as the form opens.
        at(stage, 60, 60);
        data->pendingRewards.clear();
        data->setRewardTypeAndNum(0, 12345);  // replaced by the claim
        const int done = completed();
        open();
        // Two taps in one tick claim once.
        tapControl(items()[stage]->findChildByName("bt2"));
        tapControl(items()[stage]->findChildByName("bt2"));
        step(2);
        // Had the second tap counted as well, the index would have moved on by two.
        EXPECT_EQ(data->onlineGiftIndex, stage + 1);
        // The clock starts anew at the claim, moving from kNow - 60 to kNow.
        EXPECT_EQ(data->onlineClockStart, kNow);
        // After the last stage there is no next time to look up, so the need becomes 0.
        EXPECT_EQ(data->onlineGiftTime, stage < 5 ? data->onlineStageTimes[stage + 1] : 0);
        // The daily task counts the whole series: only the claim of stage 5 adds to it.
        EXPECT_EQ(completed(), done + (stage == 5 ? 1 : 0));
        // Events add up over the loop because nothing clears them: after the claim of stage 2
        // there are 3.
        EXPECT_EQ(firedCount("showMainOnlineGift"), stage + 1);
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"),
                  std::vector<std::string>{std::to_string(table->getRewardNumber(stage))});
        EXPECT_TRUE(items()[stage]->findChildByName("or5")->isVisible());
        EXPECT_FALSE(items()[stage]->findChildByName("bt2")->isVisible());
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
    restart();
    // GameData is fetched again after the restart, not read through the earlier pointer. The
    // finished state must have lasted.
    EXPECT_EQ(gameData()->onlineGiftIndex, 6);
}

TEST_F(OnlineGift, BackFromTheBackgroundShowsTheSavedRemainder) {
    GameData* data = gameData();
    // By the clock 100 seconds would be left. The saved 250 differs on purpose, so the text shows
    // which of the two was used.
    at(2, 600, 500);
    data->saveOnlineTime = 250;
    data->onlineClockRestart = true;
    data->onlineTimeRestore = true;
    open();
    EXPECT_EQ(text(items()[2], "tb5"), Tools::toTime(250));
    // The remainder also becomes the new need, so the countdown goes on from 250.
    EXPECT_EQ(data->onlineGiftTime, 250);
    // One opening uses up both flags.
    EXPECT_FALSE(data->onlineTimeRestore);
    EXPECT_FALSE(data->onlineClockRestart);
}

}  // namespace
