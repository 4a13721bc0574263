/*
 * Takes a paid offer from the tap to the goods. request writes the bill to a saved list before the
 * platform is asked to pay, settle strikes it off when a result arrives, and grant hands out the
 * goods, tells the listening form and opens a pop-up. settle leaves the struck request in
 * settled_, where grant finds the hangar page a wingman was bought for, so it has to run first.
 * The list is read from UserDefault each time, so requests survive a restart.
 */
#include "forms/store/Purchases.h"

#include <array>
#include <sstream>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/PropType.h"
#include "data/RewardType.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/hub/HubEvents.h"
#include "shell/ADs.h"
#include "shell/BillGrant.h"
#include "shell/FormLogo.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr int kSubscriptionJewels = 20;
constexpr int kWingmanMultiple = 5;

// Chooses which GameData listener hears of a grant: the store forms' or the upgrade forms'. None
// is for entries that notify nobody.
enum class Slot { None, Store, Upgrade };

struct BillInfo {
    Slot slot;
    float price;
};

// Indexed by bill id; entry 0 is no bill.
constexpr std::array<BillInfo, 29> kBills = {{
    {Slot::None, 0.f},       {Slot::Store, 1.99f},    {Slot::Store, 19.99f},   {Slot::Upgrade, 4.99f},
    {Slot::Upgrade, 9.99f},  {Slot::Upgrade, 19.99f}, {Slot::Upgrade, 49.99f}, {Slot::Upgrade, 99.99f},
    {Slot::Store, 4.99f},    {Slot::Upgrade, 0.99f},  {Slot::Upgrade, 4.99f},  {Slot::Upgrade, 9.99f},
    {Slot::Upgrade, 0.99f},  {Slot::Upgrade, 4.99f},  {Slot::Upgrade, 0.f},    {Slot::None, 0.f},
    {Slot::None, 0.f},       {Slot::Upgrade, 9.99f},  {Slot::Upgrade, 24.99f}, {Slot::Upgrade, 29.99f},
    {Slot::Upgrade, 49.99f}, {Slot::Upgrade, 7.99f},  {Slot::Upgrade, 9.99f},  {Slot::Store, 0.99f},
    {Slot::Store, 4.99f},    {Slot::Store, 1.99f},    {Slot::Store, 4.99f},    {Slot::Store, 9.99f},
    {Slot::Upgrade, 0.f},
}};

// Bills are used as indices into kBills, so this range has to stay within its 29 entries, 0 to 28.
bool isBill(int bill) {
    return bill >= BillGrant::kFirstBill && bill <= BillGrant::kLastBill;
}
// No form offers these; a result for them answers no request.
bool isOffered(int bill) {
    // Leaves out bills 14 to 16. grant still has branches for them, but request refuses them and
    // parse drops them.
    return isBill(bill) && (bill < 14 || bill > 16);
}
bool isWingmanBill(int bill) {
    return bill == static_cast<int>(BillId::Wingman6) || bill == static_cast<int>(BillId::Wingman7);
}

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
ECOManager* eco() {
    return SingletonT<ECOManager>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
void record(RewardType type, int amount) {
    gameData()->setRewardTypeAndNum(static_cast<int>(type), amount);
}
void fire(const char* event) {
    ui()->callUIRefreshFunctionsWithName(event, true);
}
// A grant made before any scene installed the form system (a purchase the platform side
// delivers again at start-up) shows its pop-up once the first scene with forms is up.
void openWhenFormsAreUp(std::string form) {
    // While no form system is installed, the call queues itself again through later, carrying its
    // own copy of the name.
    if (ui()->isUISystemInstalled())
        ui()->popUpFormByName(form, false);
    else
        later([form = std::move(form)] { openWhenFormsAreUp(form); });
}
void open(const char* form) {
    // Logged here rather than in the repeated call, so a long wait leaves one line in the log.
    if (!ui()->isUISystemInstalled())
        ENG_LOGI("pop-up \"%s\" of a purchase waits for a scene with forms", form);
    openWhenFormsAreUp(form);
}
// Called after the grant has changed GameData, because a listener redraws from that state:
// FormSuperGiftPackage, for one, reads the superGift bits again.
void notify(int bill) {
    GameData* data = gameData();
    const GameData::PayListener& listener = kBills[static_cast<size_t>(bill)].slot == Slot::Store
                                                ? data->storePayListener
                                                : data->upgradePayListener;
    if (kBills[static_cast<size_t>(bill)].slot == Slot::None || !listener) return;
    // Copied: a listener may replace itself.
    const GameData::PayListener call = listener;
    call(bill);
}

// False for the monthly subscription while one is held: nothing is granted.
bool grantSubscription(int bill) {
    GameData* data = gameData();
    const bool yearly = bill == static_cast<int>(BillId::SubscribeType1);
    if (!yearly) {
        // Refuses only the monthly bill. The yearly one goes through while a subscription is held
        // and changes the type to 1.
        if (data->isSubscribe) return false;
        data->setSubscribeTime(data->todayTime);
    }
    data->setIsSubscribe(true);
    data->setSubscribeType(yearly ? 1 : 0);
    data->setIsGetSubcribeReward(true);
    eco()->plusJewel(kSubscriptionJewels);
    notify(bill);
    record(RewardType::Jewel, kSubscriptionJewels);
    data->setDailyNumManager(DailyTaskType::SubscribeDiamond, kSubscriptionJewels);
    open("vip_get");
    return true;
}

void grantJewels(int bill) {
    static constexpr int kJewels[] = {120, 270, 540, 1290, 2520};
    // Bills 3 to 7 in order: bill 3 gives 120 jewels, bill 5 gives 540, bill 7 gives 2520.
    const int jewels = kJewels[bill - 3];
    eco()->plusJewel(jewels);
    gameData()->setDailyNumManager(DailyTaskType::BuyDiamond, jewels);
    record(RewardType::Jewel, jewels);
    notify(bill);
    open("dailybox");
    fire(hub_events::kRedPoints);
}

void grantWeeklyPack(int bill) {
    GameData* data = gameData();
    // The boxes, the closed offer and the purchase day are all stored before notify, so the
    // listener sees the pack as bought.
    data->setEpicBoxCount(5);
    data->setIsPurchasable(false);
    FormLogo::saveDayAndWeek();
    record(RewardType::EpicBox, 5);
    notify(bill);
    open("dailybox");
}

void grantChips(int bill) {
    // The last value also covers bill 14, which grant sends here.
    const int chips = bill == 9 ? 2000 : bill == 10 ? 12000 : bill == 11 ? 25000 : 35000;
    SingletonT<WingmanManager>::getInstance()->setUpgrateChipCount(0, chips);
    record(RewardType::UniversalChip, chips);
    notify(bill);
    open("dailybox");
    if (bill != static_cast<int>(BillId::Chips35000)) fire(hub_events::kRedPoints);
}

void grantProps(int bill) {
    GameData* data = gameData();
    const bool fire10 = bill == static_cast<int>(BillId::PowerUp10x100);
    // Bill 12 gives 5, bill 13 gives 30 and the other two give 100. Just 12 and 13 are on offer,
    // so the other two neither notify a form nor call setChangeGameBomb.
    const int amount = bill == 12 ? 5 : bill == 13 ? 30 : 100;
    data->setPropCount(fire10 ? PropType::FireX10 : PropType::Bomb, amount);
    record(fire10 ? RewardType::FireX10 : RewardType::Bomb, amount);
    const bool offered = bill == 12 || bill == 13;
    if (offered) notify(bill);
    open("dailybox");
    if (offered) data->setChangeGameBomb();
}

void grantPlanePack(int bill) {
    struct Pack {
        int plane, coins, jewels, bombs, boxes, multiple;
    };
    static constexpr Pack kPacks[] = {
        {8, 30000, 9, 3, 1, 4}, {9, 150000, 10, 5, 2, 4}, {10, 200000, 15, 5, 5, 5}};
    // Bills 17, 18 and 19 map to rows 0, 1 and 2: bill 18 unlocks plane 9 with 150000 coins, 10
    // jewels, 5 bombs and 2 boxes.
    const Pack& pack = kPacks[bill - 17];
    GameData* data = gameData();
    data->setPlaneUnclock(pack.plane);
    eco()->plusCoin(pack.coins);
    eco()->plusJewel(pack.jewels);
    data->addBombCount(pack.bombs);
    data->setEpicBoxCount(pack.boxes);
    // The multiple and its source are set before "DB_AD" opens; a wingman purchase sets the same
    // two fields with extraRewardFromPlane false.
    data->extraRewardMultiple = pack.multiple;
    data->extraRewardFromPlane = true;
    record(RewardType::Coin, pack.coins);
    record(RewardType::Jewel, pack.jewels);
    record(RewardType::Bomb, pack.bombs);
    record(RewardType::EpicBox, pack.boxes);
    data->setRewardTypeAndNum(static_cast<int>(RewardType::ShowPlane0) + pack.plane, 1);
    notify(bill);
    fire(hub_events::kBuyShip);
    ui()->removePopUpFormByName("bao");
    open("DB_AD");
}

void grantPlane(int bill) {
    const int plane = bill == static_cast<int>(BillId::Plane11) ? 11 : 13;
    GameData* data = gameData();
    data->setPlaneUnclock(plane);
    data->extraRewardMultiple = kWingmanMultiple;
    data->extraRewardFromPlane = true;
    data->setRewardTypeAndNum(static_cast<int>(RewardType::ShowPlane0) + plane, 1);
    notify(bill);
    open("DB_AD");
}

// `page` is the hangar page the wingman was bought on: page 0 unlocks it through
// setWingmanUnclock, any other page through setRightWingmanUnluck.
void grantWingman(int bill, int page) {
    const int wingman = bill == static_cast<int>(BillId::Wingman6) ? 6 : 7;
    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    if (page == 0)
        wingmen->setWingmanUnclock(wingman);
    else
        wingmen->setRightWingmanUnluck(wingman);
    GameData* data = gameData();
    data->extraRewardMultiple = kWingmanMultiple;
    data->extraRewardFromPlane = false;
    data->setRewardTypeAndNum(static_cast<int>(RewardType::ShowWingman0) + wingman, 1);
    notify(bill);
    open("DB_AD");
}

// `pack` is the number under which the purchase is remembered. It starts again at 0 for the
// seasonal packs, as they are kept apart from the super gifts.
struct GiftPack {
    int jewels, coins, chips, extra, pack;  // extra: epic boxes (super gift) or bombs (seasonal)
};

// The super gift (bills 23, 24: epic boxes) and the seasonal packs (25-27: bombs).
void grantGiftPack(int bill) {
    static constexpr GiftPack kPacks[] = {{30, 2000, 1000, 1, 0},
                                          {150, 15000, 5000, 5, 1},
                                          {80, 4000, 3000, 5, 0},
                                          {200, 30000, 20000, 10, 1},
                                          {300, 100000, 25000, 30, 2}};
    const bool superGift = bill <= static_cast<int>(BillId::SuperGiftBig);
    // Bill 23 is row 0 and bill 27 is row 4. Bill 25 reads row 2: 80 jewels, 4000 coins, 3000
    // chips, 5 bombs, remembered as seasonal pack 0.
    const GiftPack& pack = kPacks[bill - 23];
    GameData* data = gameData();
    eco()->plusJewel(pack.jewels);
    eco()->plusCoin(pack.coins);
    eco()->plusEcoManager(RewardType::UniversalChip, pack.chips);
    if (superGift) {
        data->setEpicBoxCount(pack.extra);
        data->setSuperGift(pack.pack);
    } else {
        data->addBombCount(pack.extra);
        data->setHalloweenGift(pack.pack);
    }
    record(RewardType::Jewel, pack.jewels);
    record(RewardType::Coin, pack.coins);
    record(RewardType::UniversalChip, pack.chips);
    record(superGift ? RewardType::EpicBox : RewardType::Bomb, pack.extra);
    notify(bill);
    open("dailybox");
    fire(superGift ? hub_events::kSuperGift : hub_events::kHalloweenGift);
}

}  // namespace

// Returns true only when the request is saved and the platform has accepted the call; the goods
// come later through settle and grant.
bool Purchases::request(int bill) {
    if (!isOffered(bill)) {
        ENG_LOGW("purchase of bill %d refused: no form offers it", bill);
        return false;
    }
    ADs::getInstance()->markRequestTime();
    std::vector<Request> requests = outstanding();
    Request asked{bill, -1};
    // The page is saved with the request, since the player may turn to another page or restart
    // before the payment is answered.
    if (isWingmanBill(bill)) asked.page = SingletonT<WingmanManager>::getInstance()->hangarPage;
    requests.push_back(asked);
    // On disk before the platform side can answer: money is never taken for a request a
    // restart would not know.
    if (!save(requests)) {
        // save had already set the longer text when its flush failed, so the previous list is
        // written back.
        requests.pop_back();
        save(requests);
        ENG_LOGW("purchase of bill %d not asked: its request could not be saved", bill);
        return false;
    }
    if (bridge::pay(bill)) return true;
    // No result will answer this request, and left in the list it would match a later one for the
    // same bill.
    requests.pop_back();
    save(requests);
    ENG_LOGW("purchase of bill %d not asked: the platform side cannot pay", bill);
    return false;
}

std::vector<Purchases::Request> Purchases::outstanding() {
    return parse(eng::UserDefault::getInstance()->getStringForKey(kRequestsKey));
}

// Closes one request for the bill, whatever the result, which is used just for the log. If the
// same bill was asked for twice, the older request is closed and the other waits for its own
// answer.
bool Purchases::settle(int result, int bill) {
    // Cleared first, so a result without a matching request cannot leave an earlier request's page
    // for grant.
    settled_.reset();
    std::vector<Request> requests = outstanding();
    for (auto it = requests.begin(); it != requests.end(); ++it) {
        if (it->bill != bill) continue;
        settled_ = *it;
        requests.erase(it);
        // Inside the handler's batch: the close commits with the goods.
        save(requests);
        return true;
    }
    ENG_LOGW("payment result %d for bill %d answers no purchase asked for; ignored", result, bill);
    return false;
}

float Purchases::priceTag(int bill) {
    return isBill(bill) ? kBills[static_cast<size_t>(bill)].price : 0.f;
}

// Expects a bill from 1 to 28, as the helpers index their tables by it without a check. Returns
// the price tag of what was granted.
float Purchases::grant(int bill) {
    // The bill's goods are saved as one: all of them or, after a crash, none.
    eng::UserDefault::Batch batch;
    // The hangar page open now is used when no request was settled or when the request carries no
    // page.
    const int page = settled_ && settled_->page >= 0 ? settled_->page
                                                     : SingletonT<WingmanManager>::getInstance()->hangarPage;
    // Used up here, so the page does not carry over to the next grant.
    settled_.reset();
    if (bill <= 2) {
        // A monthly subscription already held grants nothing and carries no tag.
        return grantSubscription(bill) ? priceTag(bill) : 0.f;
    }
    // The order of the tests counts: 14 has to be caught before the range up to 16, and 28 before
    // the final branch, which is meant for 23 to 27.
    if (bill <= 7)
        grantJewels(bill);
    else if (bill == 8)
        grantWeeklyPack(bill);
    else if (bill <= 11 || bill == 14)
        grantChips(bill);
    else if (bill <= 16)
        grantProps(bill);
    else if (bill <= 19)
        grantPlanePack(bill);
    else if (bill == 20 || bill == 28)
        grantPlane(bill);
    else if (bill <= 22)
        grantWingman(bill, page);
    else
        grantGiftPack(bill);
    return priceTag(bill);
}

void Purchases::install() {
    BillGrant::install(&Purchases::grant, &Purchases::settle);
}

// False means the list did not reach the disk, although the new text is already set in the store.
bool Purchases::save(const std::vector<Request>& requests) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setStringForKey(kRequestsKey, text(requests));
    return store->flush();
}

// Writes the format that parse reads: bill 21 on page 1 followed by bill 3 without a page becomes
// "21:1,3".
std::string Purchases::text(const std::vector<Request>& requests) {
    std::string out;
    for (const Request& r : requests) {
        if (!out.empty()) out += ',';
        out += std::to_string(r.bill);
        if (r.page >= 0) out += ':' + std::to_string(r.page);
    }
    return out;
}

// Drops a damaged entry alone and keeps the rest. An empty text gives an empty list.
std::vector<Purchases::Request> Purchases::parse(const std::string& text) {
    std::vector<Request> requests;
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        if (entry.empty()) continue;
        Request r;
        const auto colon = entry.find(':');
        // Without a colon, find returns npos and substr takes the whole entry as the bill.
        const std::string bill = entry.substr(0, colon);
        const std::string page = colon == std::string::npos ? "" : entry.substr(colon + 1);
        // At most two digits for the bill and one from 0 to 2 for the page, so std::stoi below can
        // neither throw nor overflow. "21:" is dropped too: a colon has to be followed by a page.
        const bool digits = !bill.empty() && bill.size() <= 2 &&
                            bill.find_first_not_of("0123456789") == std::string::npos && page.size() <= 1 &&
                            page.find_first_not_of("012") == std::string::npos;
        if (!digits || (colon != std::string::npos && page.empty())) {
            ENG_LOGW("saved purchase request \"%s\" is damaged; dropped", entry.c_str());
            continue;
        }
        r.bill = std::stoi(bill);
        r.page = page.empty() ? -1 : std::stoi(page);
        // Checked after the digits, as a well-formed number such as 15 or 99 may still name no
        // bill on offer.
        if (!isOffered(r.bill)) {
            ENG_LOGW("saved purchase request for bill %d is not a bill on offer; dropped", r.bill);
            continue;
        }
        requests.push_back(r);
    }
    return requests;
}

}  // namespace zelmo
