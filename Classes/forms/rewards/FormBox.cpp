/*
 * Runs the box page: a free box on a countdown, an epic box from stock or for jewels, and a rare
 * box for watching a video. Each way checks its condition, books the cost and calls openBox, which
 * hands the grade to the opening form through GameData. Two one-second timers drive the free and
 * video countdowns; each starts only while its wait is running and unschedules itself at the end.
 * Taps are posted rather than run at once, so the handlers check counts or button state again when
 * they run.
 */
#include "forms/rewards/FormBox.h"

#include <functional>
#include <utility>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/LuckyBoxGrade.h"
#include "data/RewardType.h"
#include "data/VipBuff.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "forms/hub/HubEvents.h"
#include "forms/store/ShopVideoOffer.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "box";
constexpr const char* kOpening = "lunpan_2_1";
constexpr const char* kVideoEvent = "RewardAD_shopAd";
constexpr const char* kFullAdEvent = "FullAD_shopAd";
constexpr const char* kFreeCountdown = "freeBoxCountdown";
constexpr const char* kVideoCountdown = "boxVideoCountdown";
constexpr int kFreeBoxPeriod = 3600;
constexpr int kNoJewelsTip = 1;
constexpr int kTickerGrade = static_cast<int>(LuckyBoxGrade::Epic);

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

using forms::setText;

std::string countText(int count) {
    return screens::formattedTipText(FormBox::kCountTextRow, count);
}
// The grade must be stored before the popup opens, since the popup call passes only the form's
// name.
void openBox(LuckyBoxGrade grade) {
    gameData()->boxGrade = static_cast<int>(grade);
    ui()->popUpFormByName(kOpening);
}
// A missing button is ignored. The work is run through postWhileOpen, so two quick taps can queue
// it twice before the first has changed anything.
void bindTap(FormBox* form, UIBase* button, std::function<void(FormBox*)> work) {
    if (button)
        button->setTouchEndCallback([form, work = std::move(work)](UIBase*) { forms::postWhileOpen(form, work); });
}

}  // namespace

// The order matters: initUIStatus finds the free label and button that showTime uses, and
// initVideoUi finds the video controls and sets the button's first state before showVideoTime
// refines it.
FormBox::FormBox(CustomControlCreateFuncParameters&& params) {
    ui()->registUICustomControlCreateFunc(kSelf, "or10", [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initUIStatus();
    initMoveShowUi();
    showTime();
    initVideoUi();
    showVideoTime();
    initHeader();
}

FormBox::~FormBox() = default;

void FormBox::initHeader() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({{"bt1", 0}, {"bt2", 1}}, kSelf));
    header.fill();
    header.bindStoreButtons();
}

// The VIP value shortens the wait: a value of 600 gives 3600 - 600 = 3000.
int FormBox::getTotalTime() {
    return kFreeBoxPeriod - gameData()->getVipBuffAddValue(VipBuff::BoxCooldown);
}

void FormBox::setLive(UIBase* button, bool on) {
    ShopVideoControls{button}.setButton(on);
}

void FormBox::showReadyCount() {
    setText(freeLabel_, countText(gameData()->debriscount));
}

// Runs again after each free or stock opening to bring buttons and counts in line with GameData.
// The free box is handled first, so it still works when a control of the epic box is missing.
void FormBox::initUIStatus() {
    freeButton_ = findChildByName("bt4");
    freeLabel_ = findChildByName("tb8");
    stockButton_ = findChildByName("bt5");
    buyButton_ = findChildByName("bt6");
    stockLabel_ = findChildByName("tb7");
    priceLabel_ = findChildByName("tb11");

    if (freeButton_) {
        setLive(freeButton_, gameData()->debriscount >= 1);
        bindTap(this, freeButton_, [](FormBox* self) { self->openFreeBox(); });
    }
    if (!stockButton_ || !buyButton_ || !stockLabel_ || !priceLabel_) return;
    const int stock = gameData()->epicboxcount;
    // Stock and buy exclude each other: a box in stock is used up before one can be bought.
    stockButton_->setVisible(stock >= 1);
    buyButton_->setVisible(stock < 1);
    if (stock >= 1) setText(stockLabel_, countText(stock));
    setText(priceLabel_, std::to_string(price_));
    bindTap(this, stockButton_, [](FormBox* self) { self->openStockBox(); });
    bindTap(this, buyButton_, [](FormBox* self) { self->buyEpicBox(); });
}

void FormBox::openFreeBox() {
    GameData* data = gameData();
    // A second tap of the same tick finds no box left.
    if (data->debriscount < 1) return;
    eng::UserDefault::Batch batch;
    data->setTitanDebrisCount(-1);
    // Must be set before showTime below, whose immediate refresh compares the elapsed time with
    // the period; with the old time it could grant another box at once.
    data->setNormalBoxTime(eng::Clock::now());
    openBox(LuckyBoxGrade::Common);
    if (data->debriscount < 1) {
        setLive(freeButton_, false);
        showTime();
    } else {
        showReadyCount();
    }
    initUIStatus();
    ui()->callUIRefreshFunctionsWithName(hub_events::kBox);
    forms::trackLater("NormalBox");
}

void FormBox::openStockBox() {
    GameData* data = gameData();
    if (data->epicboxcount < 1) return;
    eng::UserDefault::Batch batch;
    data->setEpicBoxCount(-1);
    openBox(LuckyBoxGrade::Epic);
    // The last stock box is gone, so the buy button takes the place of the stock button.
    if (data->epicboxcount < 1 && stockButton_ && buyButton_) {
        stockButton_->setVisible(false);
        buyButton_->setVisible(true);
    }
    initUIStatus();
    ui()->callUIRefreshFunctionsWithName(hub_events::kRedPoints);
    forms::trackLater("GoldBox");
}

void FormBox::buyEpicBox() {
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    // Having exactly the price is enough; with fewer jewels only the tip opens and nothing is
    // booked.
    if (eco->jewels < price_) {
        gameData()->tipId = kNoJewelsTip;
        ui()->popUpFormByName("poptips3");
        return;
    }
    eng::UserDefault::Batch batch;
    eco->plusEcoManager(RewardType::Jewel, -price_);
    openBox(LuckyBoxGrade::Epic);
    forms::trackLater("GoldBox");
}

// Shows the ready count when a free box is waiting; otherwise starts the countdown. Without the
// label no countdown runs.
void FormBox::showTime() {
    if (!freeLabel_) return;
    if (gameData()->debriscount >= 1) {
        showReadyCount();
        return;
    }
    period_ = getTotalTime();
    refreshTime(0.f);
    // The count is read again because the refresh just above may already have granted the box, for
    // instance when the wait ended while the page was closed.
    if (gameData()->debriscount < 1 && !isScheduled(kFreeCountdown))
        schedule([this](float dt) { refreshTime(dt); }, 1.0f, kFreeCountdown);
}

// With a period of 3600 and 600 elapsed it shows 3000 left; from 3600 on it grants a box. However
// long the wait has been over, only one is granted, as the timer is stopped and showTime does not
// restart it while a box is ready.
void FormBox::refreshTime(float /*unused*/) {
    const int elapsed = gameData()->getNormalBoxRemianTime();
    if (elapsed < period_) {
        setText(freeLabel_, Tools::toTime(period_ - elapsed));
        return;
    }
    if (isScheduled(kFreeCountdown)) unschedule(kFreeCountdown);
    gameData()->setTitanDebrisCount(1);
    setLive(freeButton_, true);
    showReadyCount();
}

void FormBox::initMoveShowUi() {
    ticker_.build(this, findChildByName("tb4"), {kSelf, "or10", "or11", "tb6", kCardSpacing, true},
                  luckyBoxGoods(kTickerGrade));
}

void FormBox::update(float /*dt*/) {
    ticker_.step();
}

void FormBox::initVideoUi() {
    for (const char* event : {kVideoEvent, kFullAdEvent}) {
        ui()->registerUIRefreshFunctionWithName(event, this, [this, event] {
            // The open check comes first: when it fails, claim is not called and the payout is not
            // taken by this page.
            if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(event, this)) onVideoReward();
        });
    }
    videoLabel_ = findChildByName("tb12");
    videoButton_ = findChildByName("bt7");
    videoGroup_ = findChildByName("or23");
    offlineLabel_ = findChildByName("tb14");
    if (!videoButton_ || !videoGroup_ || !offlineLabel_) return;
    // An untouched daily budget is offered straight away. Otherwise the button starts off and
    // showVideoTime decides: it stays off with nothing left, and comes on once no cool-down is
    // running.
    if (ShopVideoOffer::left() == ShopVideoOffer::kDailyVideos) {
        offerVideo(false);
        setText(videoLabel_, ShopVideoOffer::countText());
    } else {
        setLive(videoButton_, false);
    }
    bindTap(this, videoButton_, [](FormBox* self) { self->askVideo(); });
}

ShopVideoControls FormBox::videoControls() const {
    return {videoButton_, videoLabel_, offlineLabel_};
}

// The network handler keeps this call's flag by value. When it is true the check for a loaded ad
// is skipped; when false the ad decides.
void FormBox::offerVideo(bool countdownEnded) {
    videoControls().showOffer(countdownEnded);
    // After a cool-down the button comes back on without asking for a video.
    ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this, countdownEnded] {
        videoControls().showNetwork(true, countdownEnded || bridge::hasRewardAd("freevideo"));
    });
    ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this,
                                            [this] { videoControls().showNetwork(false, false); });
}

void FormBox::askVideo() {
    // A second tap of the same tick finds the button off.
    if (!videoButton_ || !videoButton_->isEnableUserTouch()) return;
    setLive(videoButton_, false);
    // The request is placed before the ad is shown, because the reward handler pays only if claim
    // succeeds for this event and form.
    VideoPayout::getInstance()->ask(kVideoEvent, this);
    ADs::getInstance()->showReward_AD(MovieType::ShopAd);
}

void FormBox::onVideoReward() {
    // The budget, the count and the opening are saved as one.
    eng::UserDefault::Batch batch;
    setLive(videoButton_, false);
    // Spent before showVideoTime, which reads the remaining videos and the cool-down to choose
    // between a countdown and leaving the button off.
    ShopVideoOffer::spend();
    showVideoTime();
    gameData()->setDailyNumManager(DailyTaskType::WatchAds, 1);
    openBox(LuckyBoxGrade::Rare);
    ui()->callUIRefreshFunctionsWithName(hub_events::kBoxSecond);
    forms::trackLater("ShopVideo_click");
}

// Acts only on a partly used budget: a full one was offered by initVideoUi, and an empty one
// leaves the button off. The refresh runs first so the label is right at once, not a second later.
void FormBox::showVideoTime() {
    const int left = ShopVideoOffer::left();
    if (!videoLabel_ || left <= 0 || left >= ShopVideoOffer::kDailyVideos) return;
    refreshVideoTime(0.f);
    if (ShopVideoOffer::coolingDown() && videoButton_ && !isScheduled(kVideoCountdown))
        schedule([this](float dt) { refreshVideoTime(dt); }, 1.0f, kVideoCountdown);
}

// Serves both as the timer's tick and as a direct call from showVideoTime, so the timer may not
// exist yet when the cool-down is found to be over.
void FormBox::refreshVideoTime(float /*unused*/) {
    if (ShopVideoOffer::coolingDown()) {
        setText(videoLabel_, ShopVideoOffer::countdownText());
        return;
    }
    if (isScheduled(kVideoCountdown)) unschedule(kVideoCountdown);
    if (videoButton_ && videoGroup_ && offlineLabel_) offerVideo(true);
    setText(videoLabel_, ShopVideoOffer::countText());
}

}  // namespace zelmo
