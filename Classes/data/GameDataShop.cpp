// VIP, subscription, shop offers, settings and profile.
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "data/RunDataManager.h"
#include "data/SavedKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr int kVipRowCount = 10;
// resetShopWatchADCount writes this back; setShopWatchADCount takes one off per call.
constexpr int kShopVideosPerDay = 5;

// The caller passes the number of bits it accepts, so a count of 2 allows 0 and 1; anything else
// is logged and nothing is stored.
bool validBit(int n, int count, const char* what) {
    if (n >= 0 && n < count) return true;
    ENG_LOGW("GameData: %s: bit %d is outside 0-%d", what, n, count - 1);
    return false;
}

}  // namespace

void GameData::setVipPiontCount(int points) {
    // The points and the grade they reach land together.
    eng::UserDefault::Batch batch;
    // Has to come before the loop, which compares each row with the new total.
    add(gdkeys::vipPiontCount, points);
    auto* vip = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDVipIDData>();
    int grade = 0;
    for (int i = 0; i < kVipRowCount; ++i) {
        // Counts every row whose need is met and does not stop at the first unmet one. With needs
        // of 0, 100 and 300, larger ones after them, and 150 points, the grade is 2.
        if (vip->getNeedCount(i) <= vipPiontCount) ++grade;
    }
    // The grade never goes down.
    if (grade > vipGrade) {
        put(gdkeys::vipGrade, grade);
        gamedata_links::fireRefresh("updateVipUI");
    }
}

// Grade 1 reads row 0, grade 2 row 1, and so on. Grade 0 has no row, so it answers 0 before the
// table is touched; a buff the row does not list also adds 0.
int GameData::getVipBuffAddValue(VipBuff buff) const {
    if (vipGrade <= 0) return 0;
    auto* vip = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDVipIDData>();
    const auto buffs = vip->getVipBuff(vipGrade - 1);
    const auto it = buffs.find(static_cast<int>(buff));
    return it == buffs.end() ? 0 : it->second;
}

void GameData::setIsGetVipOnceReward(int row) {
    if (!validBit(row, 10, "setIsGetVipOnceReward")) return;
    setBit(gdkeys::vipOnceReward, row);
}

void GameData::setIsGetVipDailyReward(bool taken) {
    put(gdkeys::vipDailyReward, taken);
}

void GameData::setFreeVipProgress(int step) {
    if (!validBit(step, 24, "setFreeVipProgress")) return;
    setBit(gdkeys::freeVipProgress, step);
}

void GameData::setIsSubscribe(bool held) {
    put(gdkeys::isSubscribe, held);
}

// The type picks a bit, 0 or 1, so each type is marked on its own instead of overwriting one
// stored number.
void GameData::setSubscribeType(int type) {
    if (!validBit(type, 2, "setSubscribeType")) return;
    setBit(gdkeys::subscribeType, type);
}

void GameData::setIsGetSubcribeReward(bool taken) {
    put(gdkeys::isGetSubcribeReward, taken);
}

void GameData::setSubscribeTime(const std::string& text) {
    // Appends to the list instead of replacing it: starting from empty text, adding a and then b
    // stores ",a,b".
    put(gdkeys::subscribeTime, subscribeTime + "," + text);
}

std::vector<std::string> GameData::getSubscribeTime() const {
    // The piece before the first comma counts too, so ",a,b" comes back as an empty piece, a and
    // b, with the first added time at index 1.
    return saved::splitList(subscribeTime);
}

void GameData::setTodayTime(const std::string& text) {
    put(gdkeys::todayTime, text);
}

void GameData::setIsPopSubscribeUI(bool shown) {
    put(gdkeys::isPopSubcribeUI, shown);
}

void GameData::setShopWatchADCount() {
    // The count holds the videos left, so each call adds -1: from 5, two calls leave 3.
    add(gdkeys::shopWatchAdCount, -1);
}

void GameData::resetShopWatchADCount() {
    put(gdkeys::shopWatchAdCount, kShopVideosPerDay);
}

void GameData::setShopStartWatchADTime(int64_t seconds) {
    put(gdkeys::shopWatchAdTime, seconds);
}

int GameData::getShopWatchADRemianTime() const {
    // Gives the seconds passed since the stored start, so it grows with time: now 1000 and start
    // 940 give 60.
    return saved::elapsed32(gamedata_links::nowSeconds(), shopWatchAdTime);
}

void GameData::setIsPurchasable(bool purchasable) {
    put(gdkeys::shopPuechasable, purchasable);
}

void GameData::setDayAndWeek(const std::string& text) {
    put(gdkeys::buyWeekDayWeek, text);
}

void GameData::setSuperGift(int pack) {
    if (!validBit(pack, 2, "setSuperGift")) return;
    setBit(gdkeys::superGift, pack);
}

void GameData::setSuperGiftTime(int64_t seconds) {
    put(gdkeys::superGiftTime, seconds);
}

void GameData::setSuperGiftShowTime(int64_t seconds) {
    put(gdkeys::superGiftShowNeedDay, seconds);
}

void GameData::setHalloweenGift(int pack) {
    if (!validBit(pack, 3, "setHalloweenGift")) return;
    setBit(gdkeys::halloweenGift, pack);
}

void GameData::setIsFirstPay(bool first) {
    put(gdkeys::isFirstPay, first);
}

void GameData::setUserPayCount(float amount) {
    // Adds to the running total, so pass a single payment: 2.0 held plus 1.5 stores 3.5.
    put(gdkeys::userPay_count, userPay_count + amount);
}

void GameData::setUserPayDot(bool sent) {
    put(gdkeys::userPayDot, sent);
}

void GameData::setMusic(int volume) {
    put(gdkeys::musicswitchVolume, volume);
}

void GameData::setSound(int volume) {
    put(gdkeys::soundswitchVolume, volume);
}

void GameData::setIsCoincide(bool on) {
    put(gdkeys::TouchCoincide, on);
}

void GameData::setMyName(const std::string& name) {
    put(gdkeys::myName, name);
}

void GameData::setLanguageType(const std::string& tag) {
    put(gdkeys::languageType, tag);
}

void GameData::setIsPopRate(bool shown) {
    put(gdkeys::isPopRate, shown);
}

void GameData::setIsFirsetFBLogIn(bool first) {
    put(gdkeys::isFirstFBLogIn, first);
}

void GameData::setIsOldUser(bool old) {
    put(gdkeys::isOldUser, old);
}

void GameData::setIsOneChange(bool pending) {
    put(gdkeys::isOneChange, pending);
}

void GameData::setOnceUpLimitTip(bool shown) {
    put(gdkeys::onceUpLimitTip, shown);
}

void GameData::setUserGameTime(int seconds) {
    // Replaces the stored figure, unlike setUserPayCount, so the caller must pass the whole value.
    put(gdkeys::userGameTime, seconds);
}

void GameData::setHalfHourDot(bool sent) {
    put(gdkeys::halfHourDot, sent);
}
