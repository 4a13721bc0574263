/*
 * Draws a prize from a weighted table, spins a wheel picture until that prize's slot faces up,
 * then pays it and draws the next one. A free tap or a claimed video reward leads to startTurning,
 * which books the prize as owed; update moves the wheel frame by frame and hands over to endSpin,
 * which pays and picks the next offer. GameData keeps what must outlive the form (free spin, video
 * spin, cool-down start, owed prize), while the members hold just the running spin. The prize must
 * be drawn before a spin starts, since braking is computed from that prize's angle.
 */
#include "forms/rewards/FormLottery.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/BridgeTrack.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "forms/store/RewardDraw.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSlotLayout = "lunpan_1_1";
constexpr const char* kSlot = "or1";
constexpr const char* kVideoEvent = "RewardAD_Lottery";
constexpr const char* kFullAdEvent = "FullAD_Lottery";
constexpr const char* kCountdown = "lotteryCountdown";
constexpr float kCentre = 401.f;
constexpr float kRadius = 280.7f;
// 360 degrees divided by the 14 slots; it must change together with kSlots, or the brake would aim
// beside the pictures.
constexpr float kSlotDegrees = 25.714285f;
constexpr double kPi = 3.14159265358979323846;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
RDLotteryData* prizes() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDLotteryData>();
}
// Accepts null, so callers can pass a findChildByName result straight in.
void show(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}
// Look 0 is paired with touch on and look 1 with touch off throughout this file. A control that is
// no UIAniBox keeps its look but still gets the touch setting.
void setLook(UIBase* control, int look, bool touch) {
    if (auto* box = dynamic_cast<UIAniBox*>(control)) box->setAnimationIDByEditorAniID(look, 0);
    if (control) control->setEnableUserTouch(touch);
}

}  // namespace

// The order matters: the slot control is registered before the layout loads, and initInfoUI
// creates the wheel that initLotteryStatus then fills with slots. The rewarded video and the
// full-screen ad share one handler, which captures the event name by value because the loop
// variable is gone when it runs.
FormLottery::FormLottery(CustomControlCreateFuncParameters&& params) {
    ui()->registUICustomControlCreateFunc(kSlotLayout, kSlot, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initInfoUI();
    initUIControl();
    initLotteryStatus();
    for (const char* event : {kVideoEvent, kFullAdEvent}) {
        ui()->registerUIRefreshFunctionWithName(event, this, [this, event] {
            if (!forms::isOpenPopUp(this) || !VideoPayout::getInstance()->claim(event, this)) return;
            // Only the video this form asked for, and never while the wheel turns.
            if (!videoAsked_ || spinning_) {
                ENG_LOGI("wheel: a video reward with no video spin asked starts none");
                return;
            }
            videoAsked_ = false;
            // The video's spin, its prize owed and the counters are saved as one.
            eng::UserDefault::Batch batch;
            // Starts the spin inside the batch above, so startTurning's own batch nests in it.
            watchADCallBack();
            gameData()->setDailyNumManager(DailyTaskType::WatchAds, 1);
            forms::trackLater("TurntableVideo_click");
        });
    }
}

// Pays the prize that startTurning stored as owed. endSpin clears spinning_ before it pays, so a
// finished spin is not granted here again. The hasInstance checks keep this destructor from
// calling getInstance on a manager that does not exist during shutdown.
FormLottery::~FormLottery() {
    // The spin was paid for when it started: a scene change that cuts it short still grants.
    if (spinning_ && SingletonT<GameData>::hasInstance() && SingletonT<ECOManager>::hasInstance() &&
        SingletonT<UIManager>::hasInstance())
        SingletonT<GameData>::getInstance()->grantUnclaimedReward();
}

void FormLottery::initInfoUI() {
    if (UIBase* holder = findChildByName("or9")) {
        wheel_ = eng::Sprite::create("img/lucky.png");
        if (wheel_) {
            wheel_->setCascadeOpacityEnabled(true);
            holder->addChild(wheel_);
        }
    }
    PlayerHeader header(this, PlayerHeader::boxWheelStore({{"bt1", 0}, {"bt2", 1}}));
    header.fill();
    header.bindStoreButtons();
}

// Chooses one of three states from GameData: free spin ready, video spin ready, or cooling down.
// If one of the controls checked first is missing it returns before the tap handlers are attached,
// so neither button can start a spin.
void FormLottery::initUIControl() {
    UIBase* freeButton = findChildByName("bt3");
    UIBase* videoButton = findChildByName("bt5");
    UIBase* countdown = findChildByName("tb6");
    UIBase* clock = findChildByName("bt6");
    if (!freeButton || !videoButton || !countdown || !clock || !findChildByName("tb8") ||
        !findChildByName("or13") || !findChildByName("tb4"))
        return;
    GameData* data = gameData();
    if (data->lotteryfreespin) {
        show(freeButton, true);
        for (UIBase* c : {videoButton, countdown, clock}) show(c, false);
    } else if (data->lotterywatchvideo) {
        show(freeButton, false);
        show(videoButton, true);
        const bool online = bridge::isNetworkConnected();
        if (!online) {
            show(findChildByName("tb4"), false);
            show(findChildByName("tb8"), true);
            setLook(videoButton, 1, false);
        } else if (bridge::hasRewardAd("freevideo")) {
            // With an ad ready the button keeps the look and touch it came with from the layout;
            // the other two branches switch it off.
            forms::trackLater("TurntableVideo_show");
        } else {
            setLook(videoButton, 1, false);
        }
        show(countdown, false);
        show(clock, false);
        registerNetworkHooks(false);
    } else {
        show(freeButton, false);
        // Switched off as well as hidden. offerVideoAfterFreeSpin or a network hook gives it look
        // 0 and touch back when it is offered again.
        setLook(videoButton, 1, false);
        show(videoButton, false);
        show(countdown, true);
        show(clock, true);
        startCountdown();
    }
    freeButton->setTouchEndCallback([this](UIBase*) {
        // The work is posted rather than run inside the touch callback, so the button is tested
        // again when it runs. Of two quick taps, the first turns touch off and sets spinning_, and
        // the second gets null from spinButton.
        forms::postWhileOpen<FormLottery>(this, [](FormLottery* self) {
            UIBase* button = self->spinButton("bt3");
            if (!button) return;
            setLook(button, 1, false);
            self->freeSpin_ = true;
            GameData* game = gameData();
            // Holds the used free spin and the owed prize together: startTurning runs before this
            // batch closes, so neither is saved without the other.
            eng::UserDefault::Batch batch;
            game->setHasBeenFreeSpin(true);
            game->setFreeSpin(false);
            if (game->isusefreelottery) game->setTodayIsFirstLotter(false);
            self->startTurning();
            ui()->callUIRefreshFunctionsWithName("refreshMainRedPoint");
            ui()->callUIRefreshFunctionsWithName("showLotteryRedPoint");
        });
    });
    videoButton->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen<FormLottery>(this, [](FormLottery* self) {
            UIBase* button = self->spinButton("bt5");
            if (!button) return;
            setLook(button, 1, false);
            // videoSpin_ tells endSpin to start the cool-down, while videoAsked_ lets the reward
            // handler start one spin and is cleared there. The wheel does not move yet; it waits
            // for the reward event.
            self->videoSpin_ = true;
            self->videoAsked_ = true;
            VideoPayout::getInstance()->ask(kVideoEvent, self);
            ADs::getInstance()->showReward_AD(MovieType::Lottery);
        });
    });
}

// The spinning_ test is needed besides the touch flag, because the network hooks can make the
// video button touchable while the wheel turns. prizeIndex_ stays -1 until a first draw succeeds,
// which blocks a spin with nothing to pay.
UIBase* FormLottery::spinButton(const char* name) {
    UIBase* button = findChildByName(name);
    if (!button || !button->isEnableUserTouch() || spinning_) return nullptr;
    if (prizeIndex_ < 0) {
        ENG_LOGW("wheel: no prize can be drawn, the spin does not start");
        return nullptr;
    }
    return button;
}

// Switches the video offer when the connection returns or fails. After a free spin the failure
// hook hides the free button; otherwise it hides the countdown and clock instead.
void FormLottery::registerNetworkHooks(bool afterFreeSpin) {
    ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] {
        show(findChildByName("tb8"), false);
        UIBase* video = findChildByName("bt5");
        show(video, true);
        setLook(video, 0, true);
        show(findChildByName("tb6"), false);
        show(findChildByName("bt6"), false);
        show(findChildByName("tb4"), true);
    });
    ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this, afterFreeSpin] {
        show(findChildByName("tb4"), false);
        show(findChildByName("tb8"), true);
        UIBase* video = findChildByName("bt5");
        show(video, true);
        setLook(video, 1, false);
        if (afterFreeSpin) {
            show(findChildByName("bt3"), false);
        } else {
            show(findChildByName("tb6"), false);
            show(findChildByName("bt6"), false);
        }
    });
}

// The draw picks an index into the prize table and the shuffle decides only where on the wheel
// that index sits, so the layout has no influence on the odds.
void FormLottery::initLotteryStatus() {
    getLotteryRewardInAdvance();
    order_.clear();
    for (int i = 0; i < kSlots; ++i) order_.push_back(i);
    // Sattolo's shuffle: one cycle, so no prize keeps its own index.
    for (int i = kSlots - 1; i >= 1; --i)
        std::swap(order_[static_cast<size_t>(i)], order_[static_cast<size_t>(RewardDraw::uniform(i))]);
    creatRewardFormAndSetPosition();
}

// Sets the prize for the next spin. When nothing can be drawn the previous prize stays, or -1 if
// there was none.
void FormLottery::getLotteryRewardInAdvance() {
    RDLotteryData* table = prizes();
    const std::vector<int> codes = table->getGoodsType(0);
    std::vector<int> weights = table->getGoodsRate(0);
    const std::vector<int> amounts = table->getGoodsCount(0);
    // Makes the weights as long as the codes, so a drawn index always fits codes. With 14 codes
    // and 12 weights the last two prizes get weight 0; surplus weights are cut off.
    weights.resize(codes.size(), 0);
    const std::optional<int> drawn = RewardDraw::pick(weights, RewardDraw::Range::Percent);
    if (!drawn) return;
    prizeIndex_ = *drawn;
    prizeCode_ = codes[static_cast<size_t>(*drawn)];
    // A prize without an entry in the count column is worth 0 instead of reading past the end.
    prizeAmount_ = static_cast<size_t>(*drawn) < amounts.size() ? amounts[static_cast<size_t>(*drawn)] : 0;
}

// Fills the wheel and records each placed prize's angle for the brake. Prizes are taken from the
// back of a copy of order_, so with 14 slots created slot 0 shows order_[13] and slot 13 shows
// order_[0].
void FormLottery::creatRewardFormAndSetPosition() {
    angles_.clear();
    if (!wheel_) return;
    wheel_->removeAllChildren();
    RDLotteryData* table = prizes();
    const std::vector<int> codes = table->getGoodsType(0);
    const std::vector<int> amounts = table->getGoodsCount(0);
    std::vector<int> order = order_;
    for (int i = 0; i < kSlots && !order.empty(); ++i) {
        UIBase* slot = ui()->createUIControlByName(kSlotLayout, kSlot, true);
        if (!slot) continue;
        const int prize = order.back();
        order.pop_back();
        UIBase* picture = slot->findChildByName("or2");
        auto* amount = slot->findChildByName<UILabelBase>("", "tb1");
        if (picture && amount && static_cast<size_t>(prize) < codes.size()) {
            const AnimationID image =
                SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(
                    codes[static_cast<size_t>(prize)]);
            if (forms::fitPicture(picture, image) && static_cast<size_t>(prize) < amounts.size())
                amount->setString(amounts[static_cast<size_t>(prize)]);
        }
        // Recorded even if the picture could not be set, since update needs the angle to stop at
        // this prize.
        angles_[prize] = static_cast<float>(i) * kSlotDegrees;
        // Sine gives x and cosine gives y, so slot 0 lies at (401, 681.7) and later slots follow
        // round the circle. Slot 3 is at 77.14 degrees: x = 401 + 280.7 * 0.975 = 674.7, y = 401 +
        // 280.7 * 0.223 = 463.5.
        const double a = i * 2 * kPi / kSlots;
        slot->setPosition(eng::Vec2{kCentre + kRadius * static_cast<float>(std::sin(a)),
                                    kCentre + kRadius * static_cast<float>(std::cos(a))});
        // Turns the slot by its own angle so that its picture points outward from the centre.
        slot->setRotation(static_cast<float>(i) * 360.f / kSlots);
        wheel_->addChild(slot);
    }
}

// Returns -1 for a prize that has no slot; real angles start at 0.
float FormLottery::slotAngle(int prize) const {
    const auto it = angles_.find(prize);
    return it == angles_.end() ? -1.f : it->second;
}

// In seconds: a VIP value of 600 would shorten the wait from 3600 to 3000.
int FormLottery::getLotteryTotalTime() const {
    return kCooldown - gameData()->getVipBuffAddValue(VipBuff::WheelCooldown);
}

// Fixes the length for this cool-down, then refreshes at once so the label does not wait a second.
// That refresh may already find the time over and grant the free spin, so the flag is tested
// afterwards and no timer is started for nothing.
void FormLottery::startCountdown() {
    cooldown_ = getLotteryTotalTime();
    refreshTime(0.f);
    if (!gameData()->lotteryfreespin && !isScheduled(kCountdown))
        schedule([this](float dt) { refreshTime(dt); }, 1.0f, kCountdown);
}

// Runs once a second during the cool-down. With cooldown_ 3600 and 3540 seconds elapsed the label
// shows 60 seconds; at 3600 the timer stops and the free button returns.
void FormLottery::refreshTime(float /*dt*/) {
    GameData* data = gameData();
    const int elapsed = data->getLotteyTime();
    if (elapsed < cooldown_) {
        if (auto* label = findChildByName<UILabelBase>("", "tb6"))
            label->setString(Tools::toTime(cooldown_ - elapsed));
        return;
    }
    if (isScheduled(kCountdown)) unschedule(kCountdown);
    UIBase* freeButton = findChildByName("bt3");
    if (freeButton && findChildByName("bt5") && findChildByName("bt6")) {
        show(freeButton, true);
        setLook(freeButton, 0, true);
        for (const char* name : {"bt5", "tb6", "bt6"}) show(findChildByName(name), false);
    }
    eng::UserDefault::Batch batch;
    // Both spins come back together. The watch-video flag is true while the video spin is still to
    // be had; watchADCallBack sets it to false when that spin is used.
    data->setFreeSpin(true);
    data->setHasBeenWatchVideo(true);
    ui()->callUIRefreshFunctionsWithName("showLotteryRedPoint");
}

void FormLottery::watchADCallBack() {
    gameData()->setHasBeenWatchVideo(false);
    startTurning();
}

// Callers open a batch and take the spin's price first. Touch and the surrounding tabs are
// switched off until endSpin restores them.
void FormLottery::startTurning() {
    setTouchEnable(false);
    ui()->callUIRefreshFunctionsWithName("setBtnFalse");
    spinning_ = true;
    scheduleUpdate();
    GameData* data = gameData();
    // Inside the spin's price: the prize is owed from the commit that takes the spin.
    eng::UserDefault::Batch batch;
    data->setUnclaimedReward(prizeCode_, prizeAmount_);
    data->setDailyNumManager(DailyTaskType::PlayLottery, 1);
    data->setAccPlayLuckyCount();
}

// Speed grows by 0.1 a frame from 3.0, so it passes 10 after about 70 frames. From then on the
// wheel slows evenly over a distance computed once.
void FormLottery::update(float /*dt*/) {
    if (!spinning_ || !wheel_) return;
    speed_ += acceleration_;
    if (speed_ > 10.f && !braking_) {
        const auto it = angles_.find(prizeIndex_);
        if (it != angles_.end()) prizeAngle_ = it->second;
        const int w = static_cast<int>(wheel_->getRotation());
        // The angle at which the prize slot stands now: its place on the wheel plus the wheel's
        // rotation, which carries over from earlier spins and is therefore reduced to one turn.
        const int c = static_cast<int>(prizeAngle_ + static_cast<float>(w % 360)) % 360;
        braking_ = true;
        // Stops the slot about 2 degrees short of full turns: at c = 90 the wheel travels 628,
        // ending at 718; at c = 200 it travels 878, ending at 1078. Both branches leave at least
        // 539 degrees for braking. Rounding c down shifts the stop by less than 2 degrees, far
        // inside the slot.
        distance_ = c < 180 ? 720 - 2 - c : 1080 - 2 - c;
        turned_ = 0.f;
        // From v * v = 2 * a * d. At speed 10.1 and distance 628 the speed drops by about 0.081 a
        // frame. As the first braking frame still moves at full speed, the steps add up to about
        // half a frame's start speed more than the distance, so turned_ reaches it before the
        // speed gets to zero.
        acceleration_ = -(speed_ * speed_) / (2.f * static_cast<float>(distance_));
    }
    wheel_->setRotation(wheel_->getRotation() + speed_);
    if (braking_) {
        turned_ += speed_;
        if (turned_ >= static_cast<float>(distance_)) endSpin();
    }
}

// Lists the prize for the "dailybox" pop-up and pays the owed one. The new draw must come last,
// because it overwrites prizeCode_ and prizeAmount_, which the list entry is made from.
void FormLottery::finalGetRewards() {
    GameData* data = gameData();
    eng::UserDefault::Batch batch;
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(prizeCode_, prizeAmount_);
    data->grantUnclaimedReward();
    ui()->popUpFormByName("dailybox");
    getLotteryRewardInAdvance();
}

// Pays first, then shows what comes next: the video offer after a free spin, the cool-down after a
// video spin.
void FormLottery::endSpin() {
    unscheduleUpdate();
    spinning_ = false;
    finalGetRewards();
    setTouchEnable(true);
    ui()->callUIRefreshFunctionsWithName("setBtnTrue");
    if (freeSpin_) {
        freeSpin_ = false;
        offerVideoAfterFreeSpin();
    }
    if (videoSpin_) {
        videoSpin_ = false;
        UIBase* video = findChildByName("bt5");
        UIBase* clock = findChildByName("bt6");
        if (video && clock) {
            show(video, false);
            show(findChildByName("tb6"), true);
            show(clock, true);
        }
        // The cool-down counts from the end of the video spin; a free spin alone does not start
        // it. The time must be set before startCountdown, which reads the elapsed time at once.
        gameData()->setLotteryTime(eng::Clock::now());
        if (findChildByName("tb6")) startCountdown();
        ui()->callUIRefreshFunctionsWithName("showMainLottery");
    }
    // Back to the starting values, otherwise the next spin would begin with the brake's leftover
    // speed and negative acceleration.
    braking_ = false;
    speed_ = 3.0f;
    acceleration_ = 0.1f;
}

// Offers the video spin at once if an ad is ready. If none is, the button is off until five
// seconds pass or "LoadVideo" is reported, whichever comes first.
void FormLottery::offerVideoAfterFreeSpin() {
    UIBase* freeButton = findChildByName("bt3");
    UIBase* video = findChildByName("bt5");
    if (freeButton && video) {
        show(freeButton, false);
        show(video, true);
        if (!bridge::isNetworkConnected()) {
            show(findChildByName("tb4"), false);
            show(findChildByName("tb8"), true);
            setLook(video, 1, false);
        } else if (bridge::hasRewardAd("freevideo")) {
            setLook(video, 0, true);
            forms::trackLater("TurntableVideo_show");
        } else {
            setLook(video, 1, false);
            show(findChildByName("or13"), true);
            auto* wait =
                eng::Sequence::createWithList({eng::DelayTime::create(5.0f), eng::CallFunc::create([this] {
                                                   setLook(findChildByName("bt5"), 0, true);
                                                   show(findChildByName("or13"), false);
                                               })});
            // The tag lets the "LoadVideo" handler cancel this wait once it has enabled the button
            // itself.
            wait->setTag(kWaitTag);
            runAction(wait);
            ui()->registerUIRefreshFunctionWithName("LoadVideo", this, [this] {
                setLook(findChildByName("bt5"), 0, true);
                show(findChildByName("or13"), false);
                stopActionByTag(kWaitTag);
            });
        }
    }
    registerNetworkHooks(true);
}

}  // namespace zelmo
