// VIP, subscription, shop offers, settings and profile.
#include "data/CappedSum.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr int kVipRowCount = 10;
constexpr int kShopVideosPerDay = 5;

bool validBit(int n, int count, const char* what) {
    if (n >= 0 && n < count) return true;
    ENG_LOGW("GameData: %s: bit %d is outside 0-%d", what, n, count - 1);
    return false;
}

}  // namespace

void GameData::setVipPiontCount(int points) {
    // The points and the grade they reach land together.
    eng::UserDefault::Batch batch;
    vipPiontCount = saved::addCapped(vipPiontCount, points);
    saveInt("vipPiontCount", vipPiontCount);
    auto* vip = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDVipIDData>();
    int grade = 0;
    for (int i = 0; i < kVipRowCount; ++i) {
        if (vip->getNeedCount(i) <= vipPiontCount) ++grade;
    }
    // The grade never goes down.
    if (grade > vipGrade) {
        vipGrade = grade;
        saveInt("vipGrade", grade);
        gamedata_links::fireRefresh("updateVipUI");
    }
}

int GameData::getVipBuffAddValue(VipBuff buff) const {
    if (vipGrade <= 0) return 0;
    auto* vip = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDVipIDData>();
    const auto buffs = vip->getVipBuff(vipGrade - 1);
    const auto it = buffs.find(static_cast<int>(buff));
    return it == buffs.end() ? 0 : it->second;
}

void GameData::setIsGetVipOnceReward(int row) {
    if (!validBit(row, 10, "setIsGetVipOnceReward")) return;
    vipOnceReward.set(row);
    saveFlags("vipOnceReward", vipOnceReward);
}

void GameData::setIsGetVipDailyReward(bool taken) {
    vipDailyReward = taken;
    saveBool("vipDailyReward", taken);
}

void GameData::setFreeVipProgress(int step) {
    if (!validBit(step, 24, "setFreeVipProgress")) return;
    freeVipProgress.set(step);
    saveFlags("freeVipProgress", freeVipProgress);
}

void GameData::setIsSubscribe(bool held) {
    isSubscribe = held;
    saveBool("isSubscribe", held);
}

void GameData::setSubscribeType(int type) {
    if (!validBit(type, 2, "setSubscribeType")) return;
    subscribeType.set(type);
    saveFlags("subscribeType", subscribeType);
}

void GameData::setIsGetSubcribeReward(bool taken) {
    isGetSubcribeReward = taken;
    saveBool("isGetSubcribeReward", taken);
}

void GameData::setSubscribeTime(const std::string& text) {
    subscribeTime += ",";
    subscribeTime += text;
    saveText("subscribeTime", subscribeTime);
}

std::vector<std::string> GameData::getSubscribeTime() const { return saved::splitList(subscribeTime); }

void GameData::setTodayTime(const std::string& text) {
    todayTime = text;
    saveText("todayTime", text);
}

void GameData::setIsPopSubscribeUI(bool shown) {
    isPopSubcribeUI = shown;
    saveBool("isPopSubcribeUI", shown);
}

void GameData::setShopWatchADCount() { saveInt("shopWatchAdCount", shopWatchAdCount = saved::addCapped(shopWatchAdCount, -1)); }

void GameData::resetShopWatchADCount() {
    shopWatchAdCount = kShopVideosPerDay;
    saveInt("shopWatchAdCount", shopWatchAdCount);
}

void GameData::setShopStartWatchADTime(int64_t seconds) {
    shopWatchAdTime = seconds;
    saveTime("shopWatchAdTime", seconds);
}

int GameData::getShopWatchADRemianTime() const {
    return saved::elapsed32(gamedata_links::nowSeconds(), shopWatchAdTime);
}

void GameData::setIsPurchasable(bool purchasable) {
    shopPuechasable = purchasable;
    saveBool("shopPuechasable", purchasable);
}

void GameData::setDayAndWeek(const std::string& text) {
    buyWeekDayWeek = text;
    saveText("buyWeekDayWeek", text);
}

void GameData::setSuperGift(int pack) {
    if (!validBit(pack, 2, "setSuperGift")) return;
    superGift.set(pack);
    saveFlags("superGift", superGift);
}

void GameData::setSuperGiftTime(int64_t seconds) {
    superGiftTime = seconds;
    saveTime("superGiftTime", seconds);
}

void GameData::setSuperGiftShowTime(int64_t seconds) {
    superGiftShowNeedDay = seconds;
    saveTime("superGiftShowNeedDay", seconds);
}

void GameData::setHalloweenGift(int pack) {
    if (!validBit(pack, 3, "setHalloweenGift")) return;
    halloweenGift.set(pack);
    saveFlags("halloweenGift", halloweenGift);
}

void GameData::setIsFirstPay(bool first) {
    isFirstPay = first;
    saveBool("isFirstPay", first);
}

void GameData::setUserPayCount(float amount) {
    userPay_count += amount;
    saveFloat("userPay_count", userPay_count);
}

void GameData::setUserPayDot(bool sent) {
    userPayDot = sent;
    saveBool("userPayDot", sent);
}

void GameData::setMusic(int volume) {
    musicswitchVolume = volume;
    saveInt("musicswitch", volume);
}

void GameData::setSound(int volume) {
    soundswitchVolume = volume;
    saveInt("soundswitch", volume);
}

void GameData::setIsCoincide(bool on) {
    TouchCoincide = on;
    saveBool("TouchCoincide", on);
}

void GameData::setMyName(const std::string& name) {
    myName = name;
    saveText("myName", name);
}

void GameData::setLanguageType(const std::string& tag) {
    languageType = tag;
    saveText("languageType", tag);
}

void GameData::setIsPopRate(bool shown) {
    isPopRate = shown;
    saveBool("isPopRate", shown);
}

void GameData::setIsFirsetFBLogIn(bool first) {
    isFirstFBLogIn = first;
    saveBool("isFirstFBLogIn", first);
}

void GameData::setIsOldUser(bool old) {
    isOldUser = old;
    saveBool("isOldUser", old);
}

void GameData::setIsOneChange(bool pending) {
    isOneChange = pending;
    saveBool("isOneChange", pending);
}

void GameData::setOnceUpLimitTip(bool shown) {
    onceUpLimitTip = shown;
    saveBool("onceUpLimitTip", shown);
}

void GameData::setUserGameTime(int seconds) {
    userGameTime = seconds;
    saveInt("userGameTime", seconds);
}

void GameData::setHalfHourDot(bool sent) {
    halfHourDot = sent;
    saveBool("halfHourDot", sent);
}
