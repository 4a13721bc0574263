/*
 * Fills the calendar cells from the sign-in table, then lets the player claim today's reward once,
 * either directly or after a video at twice the amount. Both buttons post their work; the plain
 * one calls claim(false), while the video one only asks for a payout and starts the ad, and
 * claim(true) runs when the payout event comes back. claim is the one place here that signs the
 * day, grants the goods and opens the reward pop-up. SignInManager holds the signed state that
 * blocks a second grant, and its count of signed days decides which cells carry a stamp.
 */
#include "forms/rewards/FormSignIn.h"

#include <string>
#include <utility>

#include "common/BridgeTrack.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/SignInManager.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/hub/HubEvents.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "login";
constexpr const char* kCellTemplate = "bt3";
constexpr const char* kVideoEvent = "RewardAD_signInAd";
constexpr const char* kFullAdEvent = "FullAD_signInAd";
constexpr int kCaptionText = 27;

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
SignInManager* signIn() {
    return SingletonT<SignInManager>::getInstance();
}
RDSignData* signTable() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDSignData>();
}

// The text is formatted at the call and only the sending is deferred, so day 5 is sent as
// "value,5" whatever changes afterwards.
void trackValue(const char* event, int value) {
    later([event, params = Tools::string_format("value,%d", value)] { callBridgeTrackEvent(event, params); });
}

}  // namespace

FormSignIn::FormSignIn(CustomControlCreateFuncParameters&& params) {
    // Must come before initWith: the empty creator keeps the cell template out of the built
    // layout, and the cells are then created from it one by one.
    ui()->registUICustomControlCreateFunc(kSelf, kCellTemplate, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initUIStatus();
}

void FormSignIn::initUIStatus() {
    const int index = signIn()->signInIndex;
    if (auto* panel = findChildByName<UIFlowLayoutPanel>("", "tb1")) {
        for (int day = 0; day < SignInManager::kCycleDays; ++day) {
            UIBase* cell = ui()->createUIControlByName(kSelf, kCellTemplate, true);
            if (!cell) continue;
            panel->pushBack(cell);
            cells_.push_back(cell);
            refreshRewardInfo(cell, day, index);
        }
    }

    const bool signedToday = SingletonT<GameData>::getInstance()->hassignintoday;
    if (UIBase* close = findChildByName("bt1"); close && !signedToday) close->setVisible(false);
    // The lines below use some of these controls without a null check, so a layout lacking one of
    // them stops here, without buttons or events.
    for (const char* name : {"bt2", "bt4", "bt5", "bt6", "or10", "tb9", "tb10"})
        if (!findChildByName(name)) return;
    if (signedToday) {
        showClaimed();
    } else {
        findChildByName("bt2")->setVisible(true);
        findChildByName("bt4")->setVisible(false);
        const bool online = bridge::isNetworkConnected();
        const bool ready = online && bridge::hasRewardAd("freevideo");
        setVideoOffer(online, ready);
        if (ready) forms::trackLater("SignInVideo_show");
        ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] { setVideoOffer(true, true); });
        ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] { setVideoOffer(false, false); });
    }

    findChildByName("bt2")->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen<FormSignIn>(this, [](FormSignIn* self) { self->claim(false); });
    });
    findChildByName("bt5")->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen<FormSignIn>(this, [](FormSignIn* self) {
            // A second tap of the same tick finds the offer closed by the first.
            UIBase* video = self->findChildByName("bt5");
            if (!video || !video->isVisible()) return;
            // Closing the offer before the video starts is what stops a second posted tap. Nothing
            // is granted here; the goods wait for the payout event.
            self->showClaimed();
            if (UIBase* close = self->findChildByName("bt1")) close->setVisible(true);
            VideoPayout::getInstance()->ask(kVideoEvent, self);
            ADs::getInstance()->showReward_AD(MovieType::SignInAd);
        });
    });
    // An event alone grants nothing: the form must be open and VideoPayout must accept the claim.
    // The captured name points to a constant and stays valid.
    for (const char* event : {kVideoEvent, kFullAdEvent})
        ui()->registerUIRefreshFunctionWithName(event, this, [this, event] {
            if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(event, this)) claim(true);
        });
}

void FormSignIn::refreshRewardInfo(UIBase* cell, int day, int claimed) {
    if (auto* caption = cell->findChildByName<UILabelBase>("", "tb5"))
        caption->setString(screens::formattedTipText(kCaptionText, day + 1));
    if (auto* amount = cell->findChildByName<UILabelBase>("", "tb6")) amount->setString(signTable()->getRewardNumber(day));
    if (UIBase* slot = cell->findChildByName("or3"))
        forms::fitPicture(slot, SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(
                                    signTable()->getRewardType(day)));
    UIBase* stamp = cell->findChildByName("or4");
    if (!stamp) return;
    // With 3 days claimed, cells 0 to 2 show the stamp and cells 3 to 29 hide it.
    if (day >= claimed) {
        stamp->setVisible(false);
        return;
    }
    stamp->setVisible(true);
    // The flag limits the effect to the day signed just now; cells filled when the form opens get
    // a plain stamp.
    if (!justClaimed_) return;
    justClaimed_ = false;
    if (eng::FiniteTimeAction* action = SingletonT<ActionDataManager>::getInstance()->getGameActionBy(kStampAction)) {
        stamp->setOpacity(0);
        stamp->runAction(action);
    } else {
        // Without the effect the stamp would stay invisible at opacity 0.
        ENG_LOGW("login: stamp action %d builds nothing; the stamp is shown as it is", kStampAction);
    }
}

// Online and ready shows bt5 with tb10, online without a video bt6 with tb10, and offline bt6 with
// tb9. If one control is missing, none is changed.
void FormSignIn::setVideoOffer(bool online, bool ready) {
    UIBase* video = findChildByName("bt5");
    UIBase* instead = findChildByName("bt6");
    UIBase* offline = findChildByName("tb9");
    UIBase* caption = findChildByName("tb10");
    if (!video || !instead || !offline || !caption) return;
    video->setVisible(ready);
    instead->setVisible(!ready);
    offline->setVisible(!online);
    caption->setVisible(online);
}

void FormSignIn::showClaimed() {
    for (const auto& [name, visible] : {std::pair{"bt2", false}, {"bt4", true}, {"bt5", false}, {"bt6", true}})
        if (UIBase* control = findChildByName(name)) control->setVisible(visible);
}

void FormSignIn::claim(bool doubled) {
    SignInManager* manager = signIn();
    // A second claim of the same day (two taps, or a video reward after a plain claim) finds
    // today signed.
    if (manager->signedToday) {
        if (doubled) ENG_LOGW("login: video reward for a day already signed; nothing granted");
        return;
    }
    showClaimed();
    if (UIBase* close = findChildByName("bt1")) close->setVisible(true);
    if (!doubled)
        if (UIBase* offer = findChildByName("or10")) offer->setVisible(false);

    GameData* data = SingletonT<GameData>::getInstance();
    int day = 0;
    {
        // The day, its goods and the watch count are saved as one.
        eng::UserDefault::Batch batch;
        // Raised only around this refresh and cleared below as well, so it cannot linger when the
        // cell does not exist and animate a later one.
        justClaimed_ = true;
        manager->signInToday();
        // Read after signing, the index counts today too, so cell and table row are day - 1: the
        // first claim gives day 1, cell 0 and row 0.
        day = manager->signInIndex;
        if (day - 1 >= 0 && day - 1 < static_cast<int>(cells_.size()))
            refreshRewardInfo(cells_[static_cast<size_t>(day - 1)], day - 1, day);
        justClaimed_ = false;
        ui()->callUIRefreshFunctionsWithName(hub_events::kRedPoints);
        const int code = signTable()->getRewardType(day - 1);
        const int amount = signTable()->getRewardNumber(day - 1) * (doubled ? 2 : 1);
        // Emptied first so that the pop-up lists this reward alone, not goods left from an earlier
        // one.
        data->pendingRewards.clear();
        data->setRewardTypeAndNum(code, amount);
        SingletonT<ECOManager>::getInstance()->plusEcoManager(code, amount);
        if (doubled) data->setDailyNumManager(DailyTaskType::WatchAds, 1);
    }
    later([] { ui()->popUpFormByName("dailybox"); });
    if (doubled) {
        forms::trackLater("SignInVideo_click");
        trackValue("sign_in_rewarded", day);
    } else {
        trackValue("sign_in", day);
    }
}

}  // namespace zelmo
