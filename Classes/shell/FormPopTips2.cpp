/*
 * Asks a question whose text and OK action both follow the shared tip id. The opener must store
 * that id before the dialog is built, and onOk reads it again when the tap is handled. Depending
 * on the tip, OK leads to the store, a purchase, the hangar or an endless run. A purchase checks
 * the jewels before it changes anything; if they do not suffice, the open dialog turns into tip 1,
 * whose OK leads to the store.
 */
#include "shell/FormPopTips2.h"

#include <utility>

#include "common/BridgeTrack.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "poptips3";
constexpr int kEndlessMode = 2;  // BattleMode::Endless

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

// The tab is stored before the store opens, so that the store can start on that page.
void closeAndOpenStore(int tab) {
    ui()->removePopUpFormByName(kSelf);
    gameData()->storeTab = tab;
    ui()->popUpFormByName("store");
}

}  // namespace

FormPopTips2::FormPopTips2(CustomControlCreateFuncParameters&& params) {
    ticketPrice_ = 0;
    initWith(std::move(params));
    initUIStatus();
}

FormPopTips2::~FormPopTips2() {
    ENG_LOGI("-----");
}

void FormPopTips2::initUIStatus() {
    GameData* data = gameData();
    const int tip = data->tipId;

    if (auto* text = findChildByName<UIRichTextSimple>("", "tb2")) {
        // Both ticket tips use text 13 and differ in the count they read: challenge for 13, arena
        // for 55.
        if (tip == 13 || tip == 55) {
            const int left = tip == 13 ? data->challengeExtraTicket : data->arenaExtraTicket;
            const int price = screens::ticketPrice(left);
            // A negative price means that the count has no price. The member then keeps its former
            // value, and buyTicket refuses the sale.
            if (price >= 0) ticketPrice_ = price;
            text->setString(screens::formattedTipText(13, ticketPrice_, left, 5));
        } else if (tip == 40 || tip == 41) {
            text->setString(screens::formattedTipText(tip, data->unlockTipPlane));
        } else {
            text->setString(screens::plainTipText(tip));
        }
    }

    if (UIBase* ok = findChildByName("bt1")) {
        ok->setTouchEndCallback(
            [this](UIBase*) { later<FormPopTips2>(this, [](FormPopTips2* self) { self->onOk(); }); });
    }
    if (UIBase* close = findChildByName("bt2")) {
        close->setTouchEndCallback([](UIBase*) {
            // The revive screen behind waits for this to go on counting down.
            later([] { ui()->callUIRefreshFunctionsWithName("refreshReviveDownTime"); });
        });
    }
}

// The id is read at the tap, not when the button is bound, so after turnIntoJewelTip the same
// button runs case 1.
void FormPopTips2::onOk() {
    GameData* data = gameData();
    switch (data->tipId) {
        case 0:
            closeAndOpenStore(1);
            break;
        case 1:
            closeAndOpenStore(0);
            break;
        case 5:
            closeAndOpenStore(2);
            break;
        case 56:
            closeAndOpenStore(1);
            break;
        case 13:
            buyTicket(false);
            break;
        case 55:
            buyTicket(true);
            break;
        case 42:
            buyRightSlot();
            break;
        case 40:
        case 41:
            ui()->removePopUpFormByName(kSelf);
            // Tip 40 opens the hangar at page 1, tip 41 at page 0. The page is set before the
            // pop-up is opened.
            SingletonT<WingmanManager>::getInstance()->hangarPage = data->tipId == 40 ? 1 : 0;
            ui()->popUpFormByName("upgrade");
            break;
        case 49:
            // The scene change takes this dialog away.
            data->battleMode = kEndlessMode;
            // Mode and death count are set before the state change, so the run starts with them in
            // place.
            data->endlessDeathCount = 0;
            SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
                NewGameStateManager::GameState::Loading, NewGameStateManager::TransSenceState::None, false,
                nullptr);
            break;
        default:
            ui()->removePopUpFormByName(kSelf);
            break;
    }
}

// Sells one ticket. The count, its price and the jewels are checked in that order before any
// balance changes, so a refused sale leaves them all untouched.
void FormPopTips2::buyTicket(bool arena) {
    GameData* data = gameData();
    const int left = arena ? data->arenaExtraTicket : data->challengeExtraTicket;
    if (left <= 0) return;
    // The price follows the count now; a count the table has no price for sells nothing,
    // so a damaged count never hands out free tickets.
    const int price = screens::ticketPrice(left);
    if (price < 0) {
        ENG_LOGW("poptips3: %d purchasable tickets left is outside 0-5; no ticket sold", left);
        return;
    }
    ticketPrice_ = price;
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    // Having exactly the price is enough: with a price of 10, 10 jewels buy the ticket and 9 turn
    // the dialog into tip 1.
    if (eco->jewels < price) {
        turnIntoJewelTip();
        return;
    }
    if (arena) {
        data->setArenaExtraTicketCount(-1);
        data->setArenaTicketCount(1);
    } else {
        data->setChallengeExtraTicketCount(-1);
        data->setChallengeTicketCount(1);
    }
    eco->plusJewel(-price);
    // Runs after the balances have changed, so the screen behind picks up the new numbers.
    ui()->callUIRefreshFunctionsWithName(arena ? "updateArenaTicket" : "updateChallengeTicket");
    ui()->removePopUpFormByName(kSelf);
}

void FormPopTips2::buyRightSlot() {
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    // 50 jewels suffice and leave 0; with 49 the dialog turns into tip 1.
    if (eco->jewels < kRightSlotPrice) {
        turnIntoJewelTip();
        return;
    }
    gameData()->setIsBuyRight(true);
    eco->plusJewel(-kRightSlotPrice);
    ui()->callUIRefreshFunctionsWithName("refreshMainButtom");
    ui()->removePopUpFormByName(kSelf);
    // Uses no member, because the dialog has just been removed.
    callBridgeTrackEvent("WingmanRight", "default,default");
}

// Changes the shared tip id and runs initUIStatus again, which replaces the text; the next OK then
// opens the store at page 0.
void FormPopTips2::turnIntoJewelTip() {
    later<FormPopTips2>(this, [](FormPopTips2* self) {
        gameData()->tipId = 1;
        self->initUIStatus();
    });
}

}  // namespace zelmo
