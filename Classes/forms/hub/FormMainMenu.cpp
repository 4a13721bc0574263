/*
 * Runs the hub screen, from which the player reaches the battle modes, hangar and offers.
 * Construction sets up clocks, the header, buttons and previews, and then registers refresh
 * events, through which other screens have single parts redrawn. Most buttons only post their
 * work, which then receives the hub as an argument. Player state lives in GameData, and a dialog's
 * tip, page or plane is stored before the dialog opens. The destructor takes back the hooks that
 * this hub left in longer-lived objects.
 */
#include "forms/hub/FormMainMenu.h"

#include <climits>
#include <utility>

#include "battle/BattleSession.h"
#include "battle/Player.h"
#include "common/DcUtil.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "forms/FormSupport.h"
#include "forms/hub/HubEvents.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "weapons/BulletEmitter.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// BattleMode values the hub sets.
constexpr int kStoryMode = 0;
constexpr int kBossMode = 1;
constexpr int kChallengeMode = 3;
constexpr int kArenaMode = 4;

// Tips of "poptips1" and "poptips3".
constexpr int kLockedModeTip = 25;
constexpr int kRightSlotTip = 42;
constexpr int kRepeatedLoginTip = 48;
constexpr int kLoginFailedTip = 11;
constexpr int kEndlessTip = 49;

constexpr int kSevenDayPlane = 5;

// The hub built last, or null; it is not owned. When a new hub is built before the old one goes,
// the old destructor sees a different pointer and leaves this one alone.
FormMainMenu* liveHub = nullptr;

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

PlayerHeader::Config headerConfig() {
    PlayerHeader::Config config;
    config.nameLabel = "tb3";
    config.avatar = "or9";
    config.jewelLabel = "tb5";
    config.coinLabel = "tb6";
    config.loginButton = "bt26";
    config.loginHints = {"or33", "tb28"};
    config.storeButtons = {{"bt10", 0}, {"bt11", 1}};
    config.pictureOnce = true;
    config.restoreOnLogout = true;
    return config;
}

// Requests a state change with no transition scene and no extra argument.
void runState(NewGameStateManager::GameState state) {
    SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
        state, NewGameStateManager::TransSenceState::None, false, nullptr);
}

}  // namespace

FormMainMenu::FormMainMenu(CustomControlCreateFuncParameters&& params) : header_(this, headerConfig()) {
    initWith(std::move(params));
    // Set before the previews are built, so getMainForm already returns this hub while they are.
    liveHub = this;
    enterPreview(this);
    data_ = SingletonT<GameData>::getInstance();

    const int64_t now = eng::Clock::now();
    // A pending reset restarts the online clock at the present moment and is then withdrawn, so
    // the next hub does not restart it again.
    if (data_->onlineClockResetPending) {
        data_->setStartOnlineCountTime(now);
        data_->setIsCanResetStartTime(false);
    }
    // Zero means that the gift's time was not yet set. Later hubs find a value and keep it, so
    // returning to the hub does not restart the offer.
    if (data_->superGiftTime == 0) data_->setSuperGiftTime(now);
    data_->onlineClockStarted = true;

    clearData();
    startCountdowns();
    initInfo();

    // The callback is stored in GameData, which can outlive this form. A weak reference yields
    // null once the hub is gone, where a captured `this` would dangle.
    const UIWeakRef weak = getWeakRef();
    data_->changeMainMenuCallback = [weak] {
        if (auto* self = static_cast<FormMainMenu*>(weak.get())) self->initHero();
    };
    registerRefreshEvents();
    later([] { DcUtil::onEvent("Maininterface_show"); });
}

// Undoes the constructor's registrations. The test against liveHub must come before liveHub is
// cleared, or the callback would stay behind.
FormMainMenu::~FormMainMenu() {
    // A hub built before this one went (a hub scene replacing a hub scene) keeps its hook.
    if (liveHub == this && SingletonT<GameData>::hasInstance())
        SingletonT<GameData>::getInstance()->changeMainMenuCallback = nullptr;
    batchNodes_.clear();
    // A late social-login result must not reach a destroyed hub; a handler installed since
    // (the settings screen's) stays.
    ZelmoSDK::clearSnsCallback(snsToken_);
    if (liveHub == this) liveHub = nullptr;
    leavePreview(this);
}

FormMainMenu* FormMainMenu::getMainForm() {
    return liveHub;
}

// The image name is ignored: a batch node is chosen by layer and blend mode alone, so bullets that
// share both share a node.
eng::SpriteBatchNode* FormMainMenu::getBulletBatchNode(const char* /*image*/, int z, bool additive) {
    return batchNodes_.get(container_, z, additive);
}

void FormMainMenu::addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z,
                                    int angleOffset, int ownerId, int attack, float scale) {
    // INT_MIN marks an index that names no definition; it is logged and dropped before an emitter
    // is created.
    if (emitterIndex == INT_MIN) {
        ENG_LOGW("Mainmenu: effect emitter index %d names no definition", emitterIndex);
        return;
    }
    BulletEmitter* emitter = BulletEmitter::createEffect(emitterIndex, angleOffset, true, true);
    // Creation may return null, in which case no effect is placed.
    if (emitter) emitter->placeEffect(container_, position, playerSide, z, ownerId, attack, scale);
}

void FormMainMenu::initUIInfo() {
    header_.fill();
    updateSevenDayButton();
}

// Hides the seven-day button once the offer is over for this player. It runs with each header
// refresh, so a purchase or login that raises one also updates the button.
void FormMainMenu::updateSevenDayButton() {
    UIBase* button = findChildByName("bt25");
    if (!button) return;
    const int day = data_->sevenDay;
    const bool planeOwned = data_->planeunclockstatus.test(kSevenDayPlane);
    // A new user sees the button through day 6 and loses it from day 7.
    const bool newUserDone = !data_->isOldUser && day >= 7;
    // An old user without the plane also keeps it through day 6, and day 0 still shows it.
    const bool oldUserLocked = data_->isOldUser && !planeOwned && day >= 7;
    // With the plane owned, an old user sees it on days 1 to 6 only: day 3 shows it, days 0 and 7
    // hide it.
    const bool oldUserOwned = data_->isOldUser && planeOwned && (day < 1 || day > 6);
    button->setVisible(!(newUserDone || oldUserLocked || oldUserOwned));
    // The finished cases also mark today as signed. An old user who still lacks the plane is left
    // out, and the flag is not written again when already set.
    if ((newUserDone || oldUserOwned) && !data_->sevenDaySign) data_->setIsSevenDaySignToday(true);
}

void FormMainMenu::refreshFbCallBack() {
    const UIWeakRef weak = getWeakRef();
    // The token identifies this handler, so the destructor can remove it without disturbing one
    // installed later. Raising the social-login event installs a fresh handler and replaces the
    // token.
    snsToken_ = ZelmoSDK::installSnsCallback([weak](int kind, bool success, int /*third*/) {
        if (auto* self = static_cast<FormMainMenu*>(weak.get())) self->onSocialLogin(kind, success);
    });
}

void FormMainMenu::onSocialLogin(int kind, bool success) {
    // Results of another kind are ignored.
    if (kind != 1) return;
    if (!success) {
        // The tip number is set before the popup, so it is in place when the dialog opens.
        data_->tipId = kLoginFailedTip;
        ui()->popUpFormByName("poptips1");
        DcUtil::onEvent("FbLoginFail");
        return;
    }
    if (UIBase* login = findChildByName("bt26")) login->setVisible(false);
    // The reward belongs to the first login; a later one gets a tip instead.
    if (data_->isFirstFBLogIn) {
        screens::grantFirstLoginReward();
    } else {
        data_->tipId = kRepeatedLoginTip;
        ui()->popUpFormByName("poptips1");
    }
    // Runs after the reward, so the header shows the new amounts.
    initUIInfo();
    DcUtil::onEvent("FbLoginSuccess");
}

void FormMainMenu::clearData() {
    BattleSession::release(false);
}

void FormMainMenu::initInfo() {
    initUIInfo();
    refreshFbCallBack();
    bindButtons();
    // The old plane goes before initHero builds one, so running this again does not leave two
    // planes on the hub.
    removePlanePreview();
    initHero();
    popRankUI();
}

void FormMainMenu::bindButtons() {
    header_.bindStoreButtons();
    bindModeButtons();
    bindHangarButtons();
    bindOfferButtons();
}

void FormMainMenu::bindModeButtons() {
    // The release merely posts `work`, so a scene change or popup does not start inside the
    // button's own callback.
    auto onRelease = [this](const char* name, std::function<void(FormMainMenu*)> work) {
        if (UIBase* button = findChildByName(name)) {
            button->setTouchEndCallback(
                [this, work = std::move(work)](UIBase*) { later<FormMainMenu>(this, work); });
        }
    };
    onRelease("bt6", [](FormMainMenu* self) {
        self->data_->battleMode = kStoryMode;
        runState(NewGameStateManager::GameState::Map);
    });
    onRelease("bt4", [](FormMainMenu* self) {
        // The mode is set inside the callback, so a tap refused for lack of stars leaves
        // battleMode as it was.
        self->enterLockedMode(kBossStars, [self] {
            self->data_->battleMode = kBossMode;
            runState(NewGameStateManager::GameState::BossMap);
        });
    });
    onRelease("bt2", [](FormMainMenu* self) {
        self->enterLockedMode(kChallengeStars, [self] {
            self->data_->battleMode = kChallengeMode;
            ui()->popUpFormByName("challenge");
        });
    });
    onRelease("bt3", [](FormMainMenu* self) {
        self->enterLockedMode(kArenaStars, [self] {
            self->data_->battleMode = kArenaMode;
            ui()->popUpFormByName("arena");
        });
    });
    onRelease("bt1", [](FormMainMenu* self) {
        self->data_->tipId = kEndlessTip;
        ui()->popUpFormByName("poptips3");
    });

    const int stars = data_->normalStarCount;
    const std::pair<const char*, int> locks[] = {
        {"or28", kBossStars}, {"or27", kChallengeStars}, {"or26", kArenaStars}};
    // The same threshold as in enterLockedMode: the lock shows exactly when the star count is too
    // low to enter.
    for (const auto& [icon, lock] : locks)
        if (UIBase* control = findChildByName(icon)) control->setVisible(stars < lock);
}

// Runs `enter` if the player has enough stars; otherwise opens a tip with the number lacking. With
// a lock of 60 and 45 stars the tip says 15, and with exactly 60 the mode opens.
void FormMainMenu::enterLockedMode(int lock, const std::function<void()>& enter) {
    const int stars = data_->normalStarCount;
    if (stars >= lock) {
        enter();
        return;
    }
    data_->tipId = kLockedModeTip;
    UIBase* tip = ui()->popUpFormByName("poptips1");
    if (!tip) return;
    // The text is put in by hand because the number depends on the mode that was tapped.
    if (auto* text = tip->findChildByName<UIRichTextSimple>("", "tb3"))
        text->setString(screens::formattedTipText(kLockedModeTip, lock - stars));
}

void FormMainMenu::bindHangarButtons() {
    // Pages 0 and 2 are each reached from two buttons. A button absent from the layout is skipped.
    const std::pair<const char*, int> entries[] = {
        {"bt7", 1}, {"bt8", 0}, {"bt19", 0}, {"bt9", 2}, {"bt20", 2}};
    for (const auto& [name, page] : entries) {
        UIBase* button = findChildByName(name);
        if (!button) continue;
        button->setTouchEndCallback([this, page = page](UIBase*) {
            later<FormMainMenu>(this, [page](FormMainMenu* self) { self->openHangar(page); });
        });
    }
    if (UIBase* locked = findChildByName("bt13")) {
        locked->setTouchEndCallback([this](UIBase*) {
            later<FormMainMenu>(this, [](FormMainMenu* self) {
                self->data_->tipId = kRightSlotTip;
                ui()->popUpFormByName("poptips3");
            });
        });
    }
}

// The previews are taken down before the hangar covers the hub, and the page is stored before the
// form opens.
void FormMainMenu::openHangar(int page) {
    removePreviews();
    SingletonT<WingmanManager>::getInstance()->hangarPage = page;
    ui()->popUpFormByName("upgrade");
}

// Picks the plane the pack offers: with 8 and 9 owned and 10 locked it is 10. If all four are
// owned, the result falls back to 8.
int FormMainMenu::firstLockedPackPlane(const GameData& data) {
    for (int plane = 8; plane <= 11; ++plane)
        if (!data.planeunclockstatus.test(static_cast<std::size_t>(plane))) return plane;
    return 8;
}

void FormMainMenu::bindOfferButtons() {
    if (UIBase* pack = findChildByName("bt24")) {
        pack->setTouchEndCallback([this](UIBase*) {
            later<FormMainMenu>(this, [](FormMainMenu* self) {
                // Worked out when the posted work runs, so a plane unlocked in the meantime is not
                // offered.
                self->data_->offerPlane = firstLockedPackPlane(*self->data_);
                ui()->popUpFormByName("bao");
            });
        });
    }
    if (UIBase* signIn = findChildByName("bt14")) {
        signIn->setTouchEndCallback([this](UIBase*) {
            later<FormMainMenu>(this, [](FormMainMenu*) { ui()->popUpFormByName("login"); });
        });
    }
    if (UIBase* sevenDay = findChildByName("bt25")) {
        sevenDay->setTouchEndCallback([this](UIBase*) {
            // The dot goes at the release itself; the gift opens on the next tick.
            if (data_->sevenDaySign && data_->showSevenDayRed) {
                // Done just when today is signed and the dot is still on, so other taps write
                // nothing.
                data_->setShowSevenDayRed(false);
                showRedPoint();
            }
            later<FormMainMenu>(this, [](FormMainMenu* self) {
                ui()->popUpFormByName(self->data_->isOldUser ? "qiri" : "qiri1");
            });
        });
    }
    if (UIBase* idle = findChildByName("bt5")) idle->setTouchEndCallback([](UIBase*) {});
}

void FormMainMenu::registerRefreshEvents() {
    UIManager* manager = ui();
    // The effects capture nothing and receive the hub as an argument, which lets them be passed as
    // plain function pointers. Each is registered with this form as its owner.
    auto on = [this, manager](const char* name, void (*effect)(FormMainMenu*)) {
        manager->registerUIRefreshFunctionWithName(name, this, [this, effect] { effect(this); });
    };
    on(hub_events::kRedPoints, [](FormMainMenu* self) { self->showRedPoint(); });
    on(hub_events::kOnlineGift, [](FormMainMenu* self) {
        self->showRedPoint();
        self->startOnlineGiftCountdown();
    });
    on(hub_events::kLottery, [](FormMainMenu* self) { self->startLotteryCountdown(); });
    on(hub_events::kRewardAd, [](FormMainMenu* self) { self->initRewardAd(); });
    on(hub_events::kBox, [](FormMainMenu* self) {
        self->showRedPoint();
        self->startBoxCountdown();
    });
    on(hub_events::kBoxSecond, [](FormMainMenu* self) {
        self->showRedPoint();
        self->startShopVideoCountdown();
    });
    on(hub_events::kSuperGift, [](FormMainMenu* self) { self->onSuperGiftBought(); });
    on(hub_events::kBuyShip, [](FormMainMenu* self) { self->onPlanePackBought(); });
    on(hub_events::kHalloweenGift, [](FormMainMenu* self) { self->onHalloweenGiftBought(); });
    on(hub_events::kHeader, [](FormMainMenu* self) { self->initUIInfo(); });
    on(hub_events::kSocialLogin, [](FormMainMenu* self) { self->refreshFbCallBack(); });
    on(hub_events::kPlayer, [](FormMainMenu* self) { self->removePreviews(); });
    on(hub_events::kRightSlot, [](FormMainMenu* self) {
        UIBase* locked = self->findChildByName("bt13");
        UIBase* empty = self->findChildByName("bt9");
        // The lock and the empty slot are swapped together or not at all.
        if (!locked || !empty) return;
        locked->setVisible(false);
        empty->setVisible(true);
    });
}

namespace {

// Takes the pointer by reference and sets it to null, so a second call does nothing. Actions are
// stopped before the node leaves its parent, after which it may no longer exist.
void dropPreview(eng::Node*& preview) {
    if (!preview) return;
    preview->stopAllActions();
    preview->removeFromParent();
    preview = nullptr;
}

}  // namespace

void FormMainMenu::removeWingmanPreviews() {
    dropPreview(leftWingman_);
    dropPreview(rightWingman_);
}

void FormMainMenu::removePreviews() {
    removeWingmanPreviews();
    removePlanePreview();
}

void FormMainMenu::removePlanePreview() {
    // A reference to eng::Node* binds only to a pointer of exactly that type, so a local copy is
    // dropped in place of plane_. The member must then be cleared separately, or it would still
    // point at the removed node.
    eng::Node* plane = plane_;
    dropPreview(plane);
    plane_ = nullptr;
}

}  // namespace zelmo
