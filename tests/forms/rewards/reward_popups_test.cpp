// The reward pop-ups "dailybox", "DB_AD" and "vip_get" on the sample content: what they list
// and leave in the pending-reward list, where closing them leads, and the video offer of
// "DB_AD" with its one payout per video.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "forms/rewards/RewardList.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

// Each test fills gameData()->pendingRewards through record(), opens a form through the ui object
// and reads its rows back from the controls that a PopUp constant names. Opening already builds
// the rows, so they are read without a step, whereas work that a tap posts shows up only after
// step(). The video tests set the bridge's answers first, then open the form, tap and send the
// native answer. Game data, balances and the bridge's call log carry over between the rounds of a
// loop, so a round sets, clears or measures from whatever it depends on.
struct PopUp {
    const char* name;
    const char* panel;
    // Looked up inside each row rather than in the whole form, so the same name serves every row
    // of the panel.
    const char* slot;
    const char* amount;
};
constexpr PopUp kDailyBox{"dailybox", "or8", "or5", "tb3"};
constexpr PopUp kVideoBox{"DB_AD", "or3", "or6", "tb4"};
constexpr PopUp kVipGet{"vip_get", "or3", "or5", "tb3"};

class RewardPopUps : public formstest::GameFormsTest {
protected:
    // Starts from an empty list, so nothing from an earlier round is listed. The goods go in
    // through setRewardTypeAndNum() rather than straight into the list, which makes its handling
    // of a repeated code part of what is tested.
    void record(const std::vector<std::pair<int, int>>& goods) {
        gameData()->pendingRewards.clear();
        for (const auto& [code, amount] : goods) gameData()->setRewardTypeAndNum(code, amount);
    }
    // A form that does not open is reported with its name and the test goes on: the fatal ASSERT
    // macros cannot be used in a function that returns a value.
    UIBase* open(const PopUp& popUp) {
        UIBase* holder = ui->popUpFormByName(popUp.name);
        EXPECT_NE(holder, nullptr) << popUp.name;
        return holder;
    }
    // The loop asks again after each removal, so a pop-up that opens because another one closed is
    // removed as well.
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
    // The picture of each row (the player in its slot), in row order; null for none.
    std::vector<AniPlayer*> pictures(const PopUp& popUp) {
        // A missing panel gives an empty vector, so callers assert the size before they index into
        // it.
        std::vector<AniPlayer*> shown;
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(control(popUp.name, popUp.panel));
        if (!panel) return shown;
        for (UIBase* row : panel->getItems()) {
            UIBase* slot = row->findChildByName(popUp.slot);
            AniPlayer* player = nullptr;
            // A row without a slot or picture still adds a null entry, which keeps index i of the
            // result on row i of the panel.
            if (slot)
                for (eng::Node* child : slot->getChildren())
                    if (auto* p = dynamic_cast<AniPlayer*>(child)) player = p;
            shown.push_back(player);
        }
        return shown;
    }
    // A picture is the same when both file and action match. The player holds its file as text, so
    // the number is converted first, and a null player counts as not showing it.
    static bool shows(const AniPlayer* player, const AnimationID& picture) {
        return player && player->getFileName() == std::to_string(picture.fileId) &&
               player->getCurrentPlayer()->getActionID() == picture.animId;
    }
    // Bridge analytics events of that name.
    int tracked(const std::string& event) const {
        // Compares the whole recorded call, so an event sent with other arguments than the two
        // defaults is not counted.
        return static_cast<int>(
            std::count(bridge->calls.begin(), bridge->calls.end(), "trackEvent(" + event + ",default,default)"));
    }
    zelmo::RunDataManager* tables() { return SingletonT<zelmo::RunDataManager>::getInstance(); }
    // Answers for whatever rewardIndex_ holds at that moment, so call it after the tap's request
    // has gone out. The steps let the answer take effect before the caller checks anything.
    void videoAnswer(bool success) {
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, success);
        step(3);
    }
    // Call this before opening "DB_AD": its labels and button already reflect these answers when
    // the pop-up has just opened.
    void onlineWithVideo() {
        bridge->answerBool("isNetworkConnected", true);
        bridge->answerBool("hasRewardAd", true);
        bridge->present("showRewardAd");
    }
};

// ---- Listing -----------------------------------------------------------------------------

TEST_F(RewardPopUps, ListsByPopUp) {
    struct Case {
        const char* what;
        // Pairs of reward code and amount, in the order they are recorded.
        std::vector<std::pair<int, int>> goods;
        std::vector<std::string> daily, video, vip;  // amounts listed
    };
    // Row order is not recording order: in the box case code 43 is recorded before code 1, yet
    // "vip_get" lists code 1's "5" ahead of the box's "1". The other two pop-ups leave the box out
    // and list just "5".
    const std::vector<Case> cases = {
        {"empty", {}, {}, {}, {}},
        {"a code twice keeps its first amount", {{0, 100}, {0, 50}}, {"100"}, {"100"}, {"100"}},
        {"the experience box", {{43, 1}, {1, 5}}, {"5"}, {"5"}, {"5", "1"}},
        {"planes and wingmen", {{56, 1}, {57, 1}, {58, 1}, {65, 1}}, {"1", "1", "1", "1"}, {"1", "1", "1", "1"},
         {"1", "1", "1", "1"}},
        {"a code without a row", {{70, 3}}, {"3"}, {"3"}, {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag tells whether opening the pop-up uses up the pending list. "vip_get" only
        // displays it, so its records must still be there afterwards.
        for (const auto& [popUp, expected, emptied] :
             {std::tuple{kDailyBox, c.daily, true}, std::tuple{kVideoBox, c.video, true},
              std::tuple{kVipGet, c.vip, false}}) {
            SCOPED_TRACE(popUp.name);
            // Recorded anew for each pop-up, since the one before may have emptied the list.
            record(c.goods);
            // A copy taken before opening, because opening may change the list itself.
            const auto before = gameData()->pendingRewards;
            open(popUp);
            EXPECT_EQ(listedAmounts(popUp.name, popUp.panel, popUp.amount), expected);
            if (emptied)
                EXPECT_TRUE(gameData()->pendingRewards.empty());
            else
                EXPECT_EQ(gameData()->pendingRewards, before);
            closeAll();
        }
    }
}

TEST_F(RewardPopUps, RowPicturesByCodeFitTheirSlot) {
    // Twelve codes: 0, the box 43, and 56 to 65. "vip_get" gives each a row, while "dailybox"
    // drops the box and shows eleven.
    record({{0, 10}, {43, 1}, {56, 1}, {57, 1}, {58, 1}, {59, 1}, {60, 1}, {61, 1}, {62, 1}, {63, 1}, {64, 1}, {65, 1}});
    // Every row of "vip_get" shows a goods picture, the box's included.
    open(kVipGet);
    const std::vector<AniPlayer*> goods = pictures(kVipGet);
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(goods.size(), 12u);
    auto* goodsTable = tables()->getTable<zelmo::RDGoodsIDData>();
    // A negative fileId in the goods table means there is no picture, so the row's slot must then
    // be empty and otherwise filled.
    EXPECT_EQ(goods[1] != nullptr, goodsTable->getGoodImage(43).fileId >= 0);
    if (goods[1]) {
        EXPECT_TRUE(shows(goods[1], goodsTable->getGoodImage(43)));
    }
    if (goods[2]) {
        EXPECT_TRUE(shows(goods[2], goodsTable->getGoodImage(56)));
    }

    // No second record() is needed: "vip_get" left the list as it was, so this pop-up works from
    // the same twelve codes. It has to come second, as it empties the list.
    open(kDailyBox);
    const std::vector<AniPlayer*> shown = pictures(kDailyBox);
    ASSERT_EQ(shown.size(), 11u);  // no row for the box
    EXPECT_TRUE(shows(shown[0], goodsTable->getGoodImage(0)));
    // Planes and wingmen take their pictures from their own tables instead of the goods table.
    // Codes 56 and 57 are planes 12 and 13.
    EXPECT_TRUE(shows(shown[1], tables()->getTable<zelmo::RDAirIDData>()->getPlaneImage(12)));
    EXPECT_TRUE(shows(shown[2], tables()->getTable<zelmo::RDAirIDData>()->getPlaneImage(13)));
    // Wingman w has code 58 + w and stands in row 3 + w, after code 0 and the two planes. Wingman
    // 7, for example, is code 65 in row 10.
    for (int wingman = 0; wingman < 8; ++wingman)
        EXPECT_TRUE(shows(shown[static_cast<size_t>(3 + wingman)],
                          tables()->getTable<zelmo::RDWingmanIDData>()->getWingmanImage(wingman)))
            << wingman;
    // The slot is 200 x 100: each picture is scaled to fill it.
    for (AniPlayer* player : shown) {
        ASSERT_NE(player, nullptr);
        const eng::Rect box = player->getCollisionBox();
        // Width and height are scaled separately, so the proportions are not kept: a picture of 50
        // x 50 would get the factors 4 and 2.
        EXPECT_FLOAT_EQ(player->getScaleX(), 200.f / box.size.width);
        EXPECT_FLOAT_EQ(player->getScaleY(), 100.f / box.size.height);
    }
}

TEST_F(RewardPopUps, WithoutTheirPanelNothingIsListedAndTheListStays) {
    // The row controls are still present, but under "or2" or "or4" instead of the panels "or8" and
    // "or3", so it is the panel lookup that finds nothing.
    loadLayouts({
        R"({"name":"dailybox","elements":[{"name":"bt1","kind":1,"tap":[{"op":"closePopUp"}]},
            {"name":"or2","kind":0,"children":[{"name":"or5","kind":0},{"name":"tb3","kind":2}]}]})",
        R"({"name":"DB_AD","elements":[{"name":"bt1","kind":1},{"name":"bt3","kind":1},{"name":"tb6","kind":2},
            {"name":"tb7","kind":2},{"name":"or10","kind":0},{"name":"or12","kind":0},
            {"name":"or4","kind":0,"children":[{"name":"or6","kind":0},{"name":"tb4","kind":2}]}]})",
        R"({"name":"vip_get","elements":[{"name":"or4","kind":0,"children":[{"name":"or5","kind":0}]}]})",
    });
    for (const PopUp& popUp : {kDailyBox, kVideoBox, kVipGet}) {
        SCOPED_TRACE(popUp.name);
        record({{0, 100}});
        open(popUp);
        // Holds for "dailybox" and "DB_AD" too: they take records out of the list only when they
        // have a panel to show them in.
        EXPECT_EQ(gameData()->pendingRewards.size(), 1u);
        closeAll();
    }
}

// ---- Close chains ------------------------------------------------------------------------

TEST_F(RewardPopUps, ClosingLeadsThroughTheDailyPopUps) {
    struct Case {
        const char* what;
        const char* popUp;
        bool oldUser;
        std::vector<std::string> before;  // open under the reward pop-up
        bool signedIn, subscribed, offered;
        // The subscription offer needs a value past 7: with 8 "yueka" follows the calendar, with 7
        // it does not.
        int sevenDay;
        std::vector<std::string> after;
    };
    // A gift form matching the player kind ("qiri" for old, "qiri1" for new) closes along with the
    // reward pop-up, and "login" follows if today's sign-in is missing. The row that ends in
    // "yueka" meets every condition of the offer, and each of the three rows after it changes just
    // one: sevenDay, isSubscribe or isPopSubcribeUI.
    const std::vector<Case> cases = {
        {"old player's gift, no sign-in", "dailybox", true, {"qiri"}, false, false, false, 3, {"login"}},
        {"new player's gift, no sign-in", "dailybox", false, {"qiri1"}, false, false, false, 3, {"login"}},
        {"gift after the sign-in", "dailybox", true, {"qiri"}, true, false, false, 3, {}},
        {"the other player kind's gift stays", "dailybox", true, {"qiri1"}, false, false, false, 3, {"qiri1"}},
        {"calendar, all gifts taken", "dailybox", true, {"login"}, true, false, false, 8, {"yueka"}},
        {"calendar, gifts left", "dailybox", true, {"login"}, true, false, false, 7, {}},
        {"calendar, subscribed", "dailybox", true, {"login"}, true, true, false, 8, {}},
        {"calendar, offer shown today", "dailybox", true, {"login"}, true, false, true, 8, {}},
        {"nothing under it", "dailybox", true, {}, false, false, false, 8, {}},
        {"video box, old player's gift", "DB_AD", true, {"qiri"}, false, false, false, 3, {"login"}},
        {"video box, new player's gift", "DB_AD", false, {"qiri1"}, false, false, false, 3, {"login"}},
        {"video box never offers the subscription", "DB_AD", true, {"login"}, true, false, false, 8, {"login"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData* data = gameData();
        // All five fields are set in every round, because closing can change them: the round that
        // opens "yueka" leaves isPopSubcribeUI true for the next one.
        data->isOldUser = c.oldUser;
        data->hassignintoday = c.signedIn;
        data->isSubscribe = c.subscribed;
        data->isPopSubcribeUI = c.offered;
        data->sevenDay = c.sevenDay;
        // Opened first so that they lie under the reward pop-up, whose closing then finds them.
        for (const std::string& form : c.before) ui->popUpFormByName(form);
        open({c.popUp, "", "", ""});
        step();
        tapControl(control(c.popUp, "bt1"));
        // The tapped pop-up goes on the tap itself.
        EXPECT_FALSE(isOpen(c.popUp));
        step();
        EXPECT_EQ(openPopUps(), c.after);
        // The flag turns true only in the round that really opens "yueka"; in the others it keeps
        // the value it was given.
        EXPECT_EQ(data->isPopSubcribeUI, c.offered || c.after == std::vector<std::string>{"yueka"});
        closeAll();
    }
}

TEST_F(RewardPopUps, TheSubscriptionIsOfferedAtMostOnceADay) {
    GameData* data = gameData();
    data->hassignintoday = true;
    data->sevenDay = 8;
    // Nothing is reset between the rounds. The first sets isPopSubcribeUI by opening "yueka", and
    // that flag alone keeps the second from offering it again.
    for (int round = 0; round < 2; ++round) {
        ui->popUpFormByName("login");
        open(kDailyBox);
        step();
        tapControl(control("dailybox", "bt1"));
        step(2);
        EXPECT_EQ(isOpen("yueka"), round == 0) << round;
        closeAll();
    }
}

// ---- The video offer of "DB_AD" --------------------------------------------------------

TEST_F(RewardPopUps, TheVideoOfferByNetwork) {
    struct Case {
        const char* what;
        bool online, ready;
        // Being offline swaps the bonus for a note, while being online without a video keeps the
        // bonus on show and only locks the button.
        bool offlineNote, bonusShown, tappable;
    };
    const Case cases[] = {
        {"offline", false, false, true, false, false},
        {"online without a video", true, false, false, true, false},
        {"online with a video", true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge->answerBool("isNetworkConnected", c.online);
        bridge->answerBool("hasRewardAd", c.ready);
        // The counts below are per round, so calls logged earlier must go.
        bridge->calls.clear();
        // Each unit of the multiple is worth 1500 coins: 4 gives the 6000 expected here, and 2
        // gives the 3000 of the full-screen ad test.
        gameData()->extraRewardMultiple = 4;
        gameData()->extraRewardFromPlane = false;
        open(kVideoBox);
        // The amount is written even when offline, where the label itself is hidden.
        EXPECT_EQ(dynamic_cast<UILabelBase*>(control("DB_AD", "tb6"))->getString(), "6000");
        EXPECT_EQ(control("DB_AD", "tb7")->isVisible(), c.offlineNote);
        EXPECT_EQ(control("DB_AD", "tb6")->isVisible(), c.bonusShown);
        EXPECT_EQ(control("DB_AD", "or10")->isVisible(), c.bonusShown);
        auto* button = dynamic_cast<UIAniBox*>(control("DB_AD", "bt3"));
        EXPECT_EQ(button->isEnableUserTouch(), c.tappable);
        EXPECT_EQ(button->getEditorLook(), c.tappable ? 0 : 1);
        step();
        EXPECT_EQ(tracked("WingmanUnlockVideo_show"), c.ready ? 1 : 0);
        // Tapped in every round, so the locked button is also shown to send no request.
        tapControl(button);
        step(2);
        EXPECT_EQ(bridge->count("showRewardAd"), c.ready ? 1 : 0);
        closeAll();
    }
}

TEST_F(RewardPopUps, AVideoPaysTheBonusAndListsItAlone) {
    for (const bool plane : {true, false}) {
        SCOPED_TRACE(plane);
        onlineWithVideo();
        // Without this the second round would count the first round's video request as well.
        bridge->calls.clear();
        GameData* data = gameData();
        data->extraRewardMultiple = 4;
        data->extraRewardFromPlane = plane;
        // A record from before the video. "DB_AD" takes it out of the list when it opens, so the
        // later "dailybox" lists the 6000 and not this row.
        record({{44 + 3, 1}});
        // Balance and task count are compared by difference, since the second round starts with
        // what the first one paid.
        const int coins = eco()->coins;
        const int watched = data->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)];
        open(kVideoBox);
        step();
        // Two taps in one frame ask for one video.
        tapControl(control("DB_AD", "bt3"));
        tapControl(control("DB_AD", "bt3"));
        step(2);
        EXPECT_EQ(bridge->count("showRewardAd"), 1);
        videoAnswer(true);
        EXPECT_FALSE(isOpen("DB_AD"));
        EXPECT_EQ(eco()->coins, coins + 6000);
        EXPECT_EQ(data->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)], watched + 1);
        EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"});
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"6000"});
        step();
        // The event name depends on extraRewardFromPlane and is matched letter for letter. The
        // full-screen ad path sends a string of its own.
        EXPECT_EQ(tracked(plane ? "FihgtUnlockVideo_click" : "WingmanUnlockVideo_click"), 1);
        closeAll();
    }
}

TEST_F(RewardPopUps, AFullScreenAdInPlaceOfTheVideoPaysTheSame) {
    std::vector<std::string> lines;
    // The sink writes into the local vector, so the previous one has to be put back before the
    // test returns. No fatal assertion may stand in between, as it would leave early and skip
    // that.
    eng::LogSink previous = eng::setLogSink([&lines](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    gameData()->extraRewardMultiple = 2;
    gameData()->extraRewardFromPlane = true;
    const int coins = eco()->coins;
    open(kVideoBox);
    step();
    // Cleared after opening, so the click event counted below can only come from the refresh call.
    bridge->calls.clear();
    // This refresh alone triggers the payout: the button is not tapped and no video answer is
    // sent.
    ui->callUIRefreshFunctionsWithName("FullAD_extra");
    step(2);
    eng::setLogSink(previous);
    EXPECT_EQ(eco()->coins, coins + 3000);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"});
    EXPECT_EQ(tracked("FightUnlockVideo_click"), 1);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("-----fullAd") != std::string::npos; }),
              lines.end());
}

TEST_F(RewardPopUps, AFailedVideoLeavesTheOfferLockedAndPaysNothing) {
    onlineWithVideo();
    gameData()->extraRewardMultiple = 4;
    const int coins = eco()->coins;
    open(kVideoBox);
    step();
    tapControl(control("DB_AD", "bt3"));
    step(2);
    videoAnswer(false);
    EXPECT_TRUE(isOpen("DB_AD"));
    // The bridge still answers that a video is ready, so it is the failed answer that locks the
    // button.
    EXPECT_FALSE(control("DB_AD", "bt3")->isEnableUserTouch());
    EXPECT_EQ(eco()->coins, coins);
}

TEST_F(RewardPopUps, OneVideoPaysOneOfTwoListeningPopUps) {
    onlineWithVideo();
    gameData()->extraRewardMultiple = 4;
    // Set before "poptips_AD" opens, so that the tip is already chosen when the form appears.
    gameData()->tipId = 32;
    ui->popUpFormByName("poptips_AD");
    open(kVideoBox);
    step();
    const int coins = eco()->coins;
    const int jewels = eco()->jewels;
    tapControl(control("DB_AD", "bt3"));
    step(2);
    videoAnswer(true);
    EXPECT_EQ(eco()->coins, coins + 6000);
    // Unchanged jewels, and the tip still being open, show that "poptips_AD" did not take the
    // answer meant for "DB_AD".
    EXPECT_EQ(eco()->jewels, jewels);
    EXPECT_TRUE(isOpen("poptips_AD"));
}

TEST_F(RewardPopUps, AVideoRequestPostedBeforeTheCloseDoesNothing) {
    onlineWithVideo();
    open(kVideoBox);
    step();
    tapControl(control("DB_AD", "bt3"));
    // Closed in the same tick as the tap, while the request is still waiting. Left open, the form
    // would send one request during the steps that follow.
    ui->removePopUpFormByName("DB_AD");
    step(2);
    EXPECT_EQ(bridge->count("showRewardAd"), 0);
}

}  // namespace
