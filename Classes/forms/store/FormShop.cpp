/*
 * Runs the store: three pages for jewels, coins and items, created once and switched by tab boxes.
 * Real-money buttons only send a bill to Purchases, while coin exchange and the video prize change
 * the balance here. The video offer runs in a cycle: a tap turns the button off and starts the ad,
 * the reward event claims the payout, and the remaining budget and cool-down decide when the
 * button returns. The constructor builds the pages before it selects a tab, since selecting works
 * on existing pages.
 */
#include "forms/store/FormShop.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <string>
#include <vector>
#include <utility>

#include "common/BridgeTrack.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "forms/hub/HubEvents.h"
#include "forms/store/BillId.h"
#include "forms/store/Purchases.h"
#include "forms/store/RewardDraw.h"
#include "forms/store/ShopVideoOffer.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "store";
constexpr const char* kVideoEvent = "RewardAD_shopAd";
constexpr const char* kFullAdEvent = "FullAD_shopAd";
constexpr const char* kCountdown = "shopVideoCountdown";
constexpr int kShopVideoPrizeRows = 7;
constexpr int kNoCoinsTip = 1;
constexpr int kDoublingOdds = 100;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
void callUpgradeListener(int bill) {
    // The listener is copied into a local before the call, so it stays alive even if the call
    // replaces or clears the stored one.
    if (GameData::PayListener listener = gameData()->upgradePayListener) listener(bill);
}

// The whole text as a decimal number.
bool parseNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so the end position is compared
    // too: "12" passes, "12a" does not.
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

// Binds `button` of `page` to work posted while the store is open.
void bindTap(FormShop* form, UIBase* page, const char* button, std::function<void(FormShop*)> work) {
    // A missing page or button is skipped, so callers can bind without checking the layout first.
    if (!page) return;
    if (UIBase* control = page->findChildByName(button))
        control->setTouchEndCallback([form, work = std::move(work)](UIBase*) { forms::postWhileOpen(form, work); });
}

}  // namespace

FormShop::FormShop(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    // Found first because the three init methods below attach their pages to it.
    tabPageHost_ = findChildByName("tb7");
    initJewelUI();
    initCoinUI();
    initItemUI();
    initUIStatus();
    for (const char* event : {kVideoEvent, kFullAdEvent}) {
        ui()->registerUIRefreshFunctionWithName(event, this, [this, event] {
            // The prize is paid only while the store is an open pop-up and the claim for this
            // event and form succeeds; the event alone is not enough.
            if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(event, this)) onVideoReward();
        });
    }
    // The listener can outlive the form, so it goes through a weak reference. Only the weekly pack
    // changes a button here, so other bills are ignored.
    const UIWeakRef weak = getWeakRef();
    gameData()->storePayListener = [weak](int bill) {
        auto* self = static_cast<FormShop*>(weak.get());
        if (self && bill == static_cast<int>(BillId::WeeklyPack)) self->initItemAllButtom();
    };
}

FormShop::~FormShop() {
    // Both singletons are checked because the form may be destroyed after them at shutdown.
    if (SingletonT<GameData>::hasInstance()) gameData()->storePayListener = nullptr;
    if (SingletonT<UIManager>::hasInstance()) ui()->callUIRefreshFunctionsWithName("refreshReviveDownTime");
}

UIBase* FormShop::getPage(int tab) const {
    return tab == 0 ? jewelPage_ : tab == 1 ? coinPage_ : tab == 2 ? itemPage_ : nullptr;
}

void FormShop::initJewelUI() {
    jewelPage_ = ui()->createUIControlByName("store_1", "or36", true);
    if (jewelPage_ && tabPageHost_) tabPageHost_->addElement(jewelPage_);
    initJewelAllButtom();
}

void FormShop::initJewelAllButtom() {
    bindTap(this, jewelPage_, "bt1", [](FormShop*) { ui()->popUpFormByName("yueka"); });
    const char* buttons[] = {"bt2", "bt3", "bt4", "bt5", "bt6"};
    // Bills follow the button order: bt2 asks for bill 3, bt6 for bill 7. Reordering the jewel
    // entries of BillId would make the buttons charge for the wrong pack.
    for (int i = 0; i < 5; ++i)
        bindTap(this, jewelPage_, buttons[i], [bill = static_cast<int>(BillId::Jewels120) + i](FormShop*) {
            Purchases::request(bill);
        });
}

void FormShop::initCoinUI() {
    coinPage_ = ui()->createUIControlByName("store_2", "or26", true);
    if (coinPage_ && tabPageHost_) tabPageHost_->addElement(coinPage_);
    initCoinAllButtom();
}

void FormShop::initCoinAllButtom() {
    const std::pair<const char*, int> offers[] = {{"bt1", 5}, {"bt2", 25}, {"bt3", 100}, {"bt4", 250}};
    for (const auto& [button, jewels] : offers)
        bindTap(this, coinPage_, button, [jewels = jewels](FormShop* self) { self->exchange(jewels, jewels * kCoinsPerJewel); });
}

void FormShop::exchange(int jewels, int coins) {
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    GameData* data = gameData();
    if (eco->jewels < jewels) {
        // The same tip that the prop purchase shows when jewels are short.
        data->tipId = kNoCoinsTip;
        ui()->popUpFormByName("poptips3");
        return;
    }
    // A draw of 0 pays double. The result is used for both the balance and the reward box, so the
    // box shows what was really paid.
    const int paid = RewardDraw::uniform(kDoublingOdds) == 0 ? 2 * coins : coins;
    // Jewels out and coins in are saved as one.
    eng::UserDefault::Batch batch;
    eco->plusJewel(-jewels);
    eco->plusCoin(paid);
    data->setDailyNumManager(DailyTaskType::BuyCoin, 1);
    // Drops earlier rewards so that the box lists only these coins.
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), paid);
    callUpgradeListener(0);
    ui()->popUpFormByName("dailybox");
    ui()->callUIRefreshFunctionsWithName(hub_events::kRedPoints);
    callUpgradeListener(0);
}

// The order matters: initItemStatus finds the count label that the two later calls write to. With
// part of the day's videos used, initItemAllButtom leaves the video button off, and showTime then
// either starts the countdown or offers the next video.
void FormShop::initItemUI() {
    itemPage_ = ui()->createUIControlByName("store_3", "or34", true);
    if (itemPage_ && tabPageHost_) tabPageHost_->addElement(itemPage_);
    initItemStatus();
    initItemAllButtom();
    showTime();
}

UIBase* FormShop::itemControl(const char* name) const {
    return itemPage_ ? itemPage_->findChildByName(name) : nullptr;
}

void FormShop::initItemStatus() {
    videoCountLabel_ = itemControl("tb9");
}

// Runs again after a weekly pack payment, so it must give a correct weekly button from the stored
// state alone.
void FormShop::initItemAllButtom() {
    const char* packs[] = {"bt1", "bt2", "bt3", "bt4", "bt5"};
    // Bills 9 to 13 in button order: bt1 to bt3 are chips, bt4 and bt5 bombs.
    for (int i = 0; i < 5; ++i)
        bindTap(this, itemPage_, packs[i], [bill = static_cast<int>(BillId::Chips2000) + i](FormShop*) {
            Purchases::request(bill);
        });

    auto* weekly = dynamic_cast<UIAniBox*>(itemControl("bt8"));
    if (weekly && itemControl("tb25")) {
        GameData* data = gameData();
        if (data->shopPuechasable) {
            weekly->setEnableUserTouch(true);
        } else if (getDayAndWeek()) {
            weekly->setEnableUserTouch(true);
            data->setIsPurchasable(true);
        } else {
            weekly->setEnableUserTouch(false);
            weekly->setAnimationIDByEditorAniID(1, 0);
        }
        bindTap(this, itemPage_, "bt8", [](FormShop*) { Purchases::request(BillId::WeeklyPack); });
    }

    if (!itemControl("bt6") || !itemControl("or35") || !itemControl("tb29")) return;
    // A full budget means no video has been spent, so there is no cool-down to wait for and the
    // offer can stand at once.
    if (ShopVideoOffer::left() == ShopVideoOffer::kDailyVideos) {
        offerVideo(false);
        if (videoCountLabel_) dynamic_cast<UILabelBase*>(videoCountLabel_)->setString(ShopVideoOffer::countText());
    } else {
        setVideoButton(false);
    }
    bindTap(this, itemPage_, "bt6", [](FormShop* self) {
        // A second tap of the same frame finds the button off.
        UIBase* button = self->itemControl("bt6");
        if (!button || !button->isEnableUserTouch()) return;
        // The button goes off before the ad is requested. The payout is asked for under the same
        // event and form that the constructor's callback later claims with.
        self->setVideoButton(false);
        VideoPayout::getInstance()->ask(kVideoEvent, self);
        ADs::getInstance()->showReward_AD(MovieType::ShopAd);
    });
}

// Controls are looked up by name on each call, so callers must allow for a missing one.
ShopVideoControls FormShop::videoControls() const {
    return {itemControl("bt6"), videoCountLabel_, itemControl("tb29")};
}

void FormShop::setVideoButton(bool on) {
    videoControls().setButton(on);
}

// The network callbacks fetch the controls anew when an event arrives instead of keeping pointers
// from this call.
void FormShop::offerVideo(bool countdownEnded) {
    videoControls().showOffer(countdownEnded);
    ui()->registerUIRefreshFunctionWithName("NetWork_change", this,
                                            [this] { videoControls().showNetwork(true, true); });
    ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this,
                                            [this] { videoControls().showNetwork(false, false); });
}

void FormShop::showTime() {
    const int left = ShopVideoOffer::left();
    // With a full budget the offer is already drawn; with none left there is no further video to
    // count down to.
    if (!videoCountLabel_ || left == ShopVideoOffer::kDailyVideos || left <= 0) return;
    // Called directly because the timer's first tick comes a second later. If the cool-down is
    // already over, this call makes the offer and no timer starts.
    refreshTime(0.f);
    if (ShopVideoOffer::coolingDown() && itemControl("bt6"))
        schedule([this](float dt) { refreshTime(dt); }, 1.0f, kCountdown);
}

void FormShop::refreshTime(float /*unused*/) {
    auto* label = dynamic_cast<UILabelBase*>(videoCountLabel_);
    if (!label) return;
    if (ShopVideoOffer::coolingDown()) {
        label->setString(ShopVideoOffer::countdownText());
        return;
    }
    // showTime also calls this without a timer running, hence the check. Stopping it here keeps
    // offerVideo from being repeated every second.
    if (isScheduled(kCountdown)) unschedule(kCountdown);
    if (itemControl("bt6") && itemControl("or35") && itemControl("tb29")) offerVideo(true);
    label->setString(ShopVideoOffer::countText());
}

void FormShop::onVideoReward() {
    // The budget, the count and the prize are saved as one.
    eng::UserDefault::Batch batch;
    setVideoButton(false);
    // Must come before showTime, which reads the remaining budget and the cool-down that this
    // changes.
    ShopVideoOffer::spend();
    showTime();
    gameData()->setDailyNumManager(DailyTaskType::WatchAds, 1);
    getSrandGoods();
    forms::trackLater("ShopVideo_click");
}

void FormShop::initUIStatus() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({}));
    header.fill();
    header.bindStoreButtons();

    if (UIBase* close = findChildByName("bt7"))
        close->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormShop>(this, [](FormShop*) { ui()->removePopUpFormByName(kSelf); });
        });

    const char* boxes[] = {"bt3", "bt4", "bt5"};
    UICheckBox* tabs[3] = {};
    for (int i = 0; i < 3; ++i) tabs[i] = findChildByName<UICheckBox>("", boxes[i]);
    // The tabs work only as a set: if one box is missing, none is bound and no page is selected
    // here.
    if (!tabs[0] || !tabs[1] || !tabs[2]) return;
    for (int i = 0; i < 3; ++i) {
        tabs[i]->Delegate += [this, i](UICheckBox*, bool checked) {
            // Boxes that lose their check report too; only the newly checked one switches the
            // page.
            if (!checked) return;
            forms::postWhileOpen<FormShop>(this, [i](FormShop* self) { self->showTab(i); });
        };
    }
    const int tab = gameData()->storeTab;
    if (tab >= 0 && tab <= 2) {
        tabs[tab]->setChecked(true);
        // Called directly so that the first page does not depend on the posted callback.
        showTab(tab);
    }
}

// tab indexes kZ and must be 0 to 2; both callers ensure that. For tab 1 the pages get 18, 20 and
// 19, which puts the coin page on top.
void FormShop::showTab(int tab) {
    // The shown page on top; the others below in page order.
    static constexpr int kZ[3][3] = {{20, 19, 18}, {18, 20, 19}, {18, 19, 20}};
    for (int page = 0; page < 3; ++page) {
        UIBase* shown = getPage(page);
        if (!shown) continue;
        shown->setVisible(page == tab);
        shown->setLocalZOrder(kZ[tab][page]);
    }
}

// True on the stored weekday when the day of the month differs. With "3:2", Tuesday the 10th
// passes, while Tuesday the 3rd and Wednesday the 4th do not.
bool FormShop::getDayAndWeek() {
    const std::string& stored = gameData()->buyWeekDayWeek;
    const auto colon = stored.find(':');
    int day = 0, weekday = 0;
    // The range checks catch text that parses but is no date, such as "40:9". Malformed or empty
    // text keeps the pack closed.
    const bool parsed = colon != std::string::npos && parseNumber(stored.substr(0, colon), day) &&
                        parseNumber(stored.substr(colon + 1), weekday) && day >= 1 && day <= 31 &&
                        weekday >= 0 && weekday <= 6;
    if (!parsed) {
        ENG_LOGW("store: the weekly pack's day \"%s\" is not \"day:weekday\"", stored.c_str());
        return false;
    }
    const std::tm today = eng::Clock::localTime();
    return today.tm_wday == weekday && today.tm_mday != day;
}

void FormShop::getSrandGoods() {
    RDShopADRewardIDData* prizes = SingletonT<RunDataManager>::getInstance()->getTable<RDShopADRewardIDData>();
    std::vector<int> weights;
    for (int row = 0; row < kShopVideoPrizeRows; ++row) {
        const std::vector<int> rateAndNum = prizes->getShopRewardRateAndNum(row);
        // Each row holds the amount first and the weight second: {50, 20} means 50 pieces at
        // weight 20. A short row gets weight 0 but keeps its place, so the picked index still
        // equals the table row.
        weights.push_back(rateAndNum.size() >= 2 ? rateAndNum[1] : 0);
    }
    const std::optional<int> row = RewardDraw::pick(weights, RewardDraw::Range::Percent);
    // No pick means no prize and no box; the video has already been counted by onVideoReward.
    if (!row) return;
    const std::vector<int> rateAndNum = prizes->getShopRewardRateAndNum(*row);
    if (rateAndNum.size() < 2) {
        ENG_LOGW("store: video prize row %d has no goods", *row);
        return;
    }
    const int goods = prizes->getRewardType(*row);
    const int amount = rateAndNum[0];
    GameData* data = gameData();
    data->pendingRewards.clear();
    // The same goods and amount go to the reward list and to the balance, so the box matches what
    // is granted.
    data->setRewardTypeAndNum(goods, amount);
    SingletonT<ECOManager>::getInstance()->plusEcoManager(goods, amount);
    ui()->popUpFormByName("dailybox");
}

}  // namespace zelmo
