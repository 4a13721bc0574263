/*
 * Fills a seven-day form from its Gifts and handles the claim of the one day that is due. build
 * marks the taken days, writes the amounts and arms today's button; the tap posts claim, which
 * checks the saved state again, grants the gift and then opens the matching pop-up. Both go by
 * sevenDay and sevenDaySign in GameData, so the button is armed only while today is unsigned.
 */
#include "forms/rewards/SevenDayGifts.h"

#include <string>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/hub/HubEvents.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo::seven_day {

namespace {

constexpr int kDays = 7;
constexpr int kFirstMark = 28;

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
RDSevenDayIDData* table() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDSevenDayIDData>();
}
// Day 0 has the mark "or28" and day 6 "or34".
std::string markName(int day) {
    return "or" + std::to_string(kFirstMark + day);
}

void claim(UIBase* form, const Gifts& gifts, int day) {
    GameData* data = SingletonT<GameData>::getInstance();
    // Two taps of one tick post two claims; the second finds the day taken.
    if (data->sevenDay != day || data->sevenDaySign) return;
    UIBase* mark = form->findChildByName(markName(day));
    UIBase* close = form->findChildByName("bt1");
    if (mark && close) {
        mark->setVisible(true);
        if (UIBase* button = form->findChildByName(gifts.buttons[static_cast<size_t>(day)])) button->setVisible(false);
        close->setVisible(true);
    }
    // In a week starting at row 7, day 2 reads row 9.
    const int row = gifts.firstRow + day;
    const int amount = table()->getRewardNum(row);
    const int code = table()->getRewardType(row);
    // The big gift is granted under its own code but listed under the one made for display.
    const int shown = code == gifts.bigCode ? gifts.shownCode : code;
    {
        // The day and its gift are saved as one.
        eng::UserDefault::Batch batch;
        data->setSevenDayCount();
        data->setIsSevenDaySignToday(true);
        SingletonT<ECOManager>::getInstance()->plusEcoManager(code, amount);
    }
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(shown, amount);
    // gifts and shown are copied because this runs after claim has returned. The multiplier is
    // asked here, after the grant, so it sees the stars as they stand then.
    later([gifts, shown] {
        GameData* data = SingletonT<GameData>::getInstance();
        if (shown == gifts.shownCode) {
            data->extraRewardMultiple = gifts.multiplier();
            data->extraRewardFromPlane = gifts.isPlane;
            ui()->popUpFormByName("DB_AD");
        } else {
            ui()->popUpFormByName("dailybox");
        }
        ui()->callUIRefreshFunctionsWithName(hub_events::kHeader);
        ui()->callUIRefreshFunctionsWithName(hub_events::kRedPoints);
    });
}

}  // namespace

void build(UIBase* form, const Gifts& gifts) {
    const GameData* data = SingletonT<GameData>::getInstance();
    if (UIBase* close = form->findChildByName("bt1"); close && !data->sevenDaySign) close->setVisible(false);
    const int taken = data->sevenDay;
    for (int day = 0; day < kDays; ++day) {
        if (UIBase* mark = form->findChildByName(markName(day)); mark && day < taken) mark->setVisible(true);
        if (auto* label = form->findChildByName<UILabelBase>("", gifts.labels[static_cast<size_t>(day)]))
            label->setString(table()->getRewardNum(gifts.firstRow + day));
        // With 2 days taken, days 0 and 1 are marked and only day 2 can get a button. With 7 taken
        // no day matches, and none is armed.
        if (day != taken || data->sevenDaySign) continue;
        UIBase* button = form->findChildByName(gifts.buttons[static_cast<size_t>(day)]);
        if (!button) continue;
        button->setVisible(true);
        button->setTouchEndCallback([form, gifts, day](UIBase*) {
            forms::postWhileOpen<UIBase>(form, [gifts, day](UIBase* self) { claim(self, gifts, day); });
        });
    }
}

}  // namespace zelmo::seven_day
