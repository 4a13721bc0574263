/*
 * Shows the pending rewards once and then steers the daily pop-ups that lie beneath. The list is
 * read and emptied during construction, so an opener must fill it before opening this pop-up.
 * Closing posts runCloseChain, which decides the next step from the player state and from which
 * pop-ups are open.
 */
#include "forms/rewards/FormGetReward.h"

#include <utility>

#include "data/GameData.h"
#include "forms/rewards/RewardList.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr RewardListLayout kRows{"dailybox", "or8", "or2", "or5", "tb3", true};
// The day rollover moves "sevenDay" to 8 once all seven gifts are taken.
constexpr int kSevenDaysDone = 8;

}  // namespace

FormGetReward::FormGetReward(CustomControlCreateFuncParameters&& params) {
    registerRowTemplate(kRows);
    initWith(std::move(params));
    initUIStatus();
}

void FormGetReward::initUIStatus() {
    UIBase* close = findChildByName("bt1");
    // The list is emptied only after it has been shown; if the button is missing or the listing
    // fails, the rewards stay pending.
    if (!close || !listPendingRewards(this, kRows)) return;
    SingletonT<GameData>::getInstance()->pendingRewards.clear();
    // The layout's own close operation takes the pop-up away on the tap.
    close->setTouchEndCallback([](UIBase*) { later([] { runCloseChain(true); }); });
}

void FormGetReward::runCloseChain(bool toSubscription) {
    GameData* data = SingletonT<GameData>::getInstance();
    UIManager* ui = SingletonT<UIManager>::getInstance();
    // The two player kinds have different seven-day pop-ups; only the one for this player is
    // looked for.
    const char* sevenDay = data->isOldUser ? "qiri" : "qiri1";
    if (ui->isPopUpFormExit(sevenDay)) {
        ui->removePopUpFormByName(sevenDay);
        if (!data->hassignintoday) {
            ui->popUpFormByName("login");
            // The chain rests here while the calendar is open. Going on would find "login" on the
            // stack and close it at once.
            return;
        }
    }
    if (!toSubscription || !ui->isPopUpFormExit("login")) return;
    ui->removePopUpFormByName("login");
    if (!data->isSubscribe && !data->isPopSubcribeUI && data->sevenDay >= kSevenDaysDone) {
        // Noted before the offer opens, so a later run of the chain does not make it again.
        data->setIsPopSubscribeUI(true);
        ui->popUpFormByName("yueka");
    }
}

}  // namespace zelmo
