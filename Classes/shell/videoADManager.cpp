#include "shell/videoADManager.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "common/DcUtil.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

struct MovieEvents {
    MovieType movie;
    const char* refresh;
    const char* analytics;  // null: none
};

// Purposes that answer with an event; the rest fire nothing.
constexpr MovieEvents kMovies[] = {
    {MovieType::UnPlane, "RewardAD_unPlane", "un_plane"},
    {MovieType::PerDayTask, "RewardAD_perDayTask", nullptr},
    {MovieType::NormalWin, "RewardAD_normalWin", "normal_win"},
    {MovieType::NormalLose, "RewardAD_normalLose", "normal_lose"},
    {MovieType::Lottery, "RewardAD_Lottery", "movie_lottery"},
    {MovieType::ShopAd, "RewardAD_shopAd", "movie_shop"},
    {MovieType::Revive, "RewardAD_revive", "movie_revive"},
    {MovieType::Extra, "RewardAD_extra", nullptr},
    {MovieType::Fire3, "RewardAD_fire3", nullptr},
    {MovieType::UsePlane7, "RewardAD_usePlane7", nullptr},
    {MovieType::UsePlane8, "RewardAD_usePlane8", nullptr},
    {MovieType::MainRewardAd, "RewardAD_mainRewardAd", nullptr},
    {MovieType::SignInAd, "RewardAD_signInAd", nullptr},
};

const MovieEvents* find(MovieType movie) {
    for (const auto& m : kMovies)
        if (m.movie == movie) return &m;
    return nullptr;
}

// Indexed by FullADType 0-12; None (13) fires nothing.
constexpr const char* kFullAdEvents[] = {
    "FullAD_unPlane",   "FullAD_perDayTask",   "FullAD_normalWin", "FullAD_normalLose", "FullAD_Lottery",
    "FullAD_shopAd",    "FullAD_revive",       "FullAD_extra",     "FullAD_fire3",      "FullAD_usePlane7",
    "FullAD_usePlane8", "FullAD_mainRewardAd", "FullAD_signInAd",
};

void fire(const std::string& name) {
    SingletonT<UIManager>::getInstance()->callUIRefreshFunctionsWithName(name, true);
}

}  // namespace

std::string videoADManager::rewardEventOf(MovieType movie) {
    const MovieEvents* m = find(movie);
    return m ? m->refresh : "";
}

std::string videoADManager::rewardAnalyticsOf(MovieType movie) {
    const MovieEvents* m = find(movie);
    return m && m->analytics ? m->analytics : "";
}

std::string videoADManager::fullAdEventOf(FullADType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(std::size(kFullAdEvents))) return "";
    return kFullAdEvents[i];
}

void videoADManager::getVideoTypeCallBack(MovieType movie, bool success) {
    if (!success) {
        if (movie == MovieType::Revive) fire("RewardAD_reviveFail");
        return;
    }
    const MovieEvents* m = find(movie);
    if (!m) {
        ENG_LOGW("rewarded video of purpose %d has no event", static_cast<int>(movie));
        return;
    }
    fire(m->refresh);
    if (m->analytics) DcUtil::onEvent(m->analytics);
}

void videoADManager::getFullADTypeCallBack() {
    const int stored = SingletonT<GameData>::getInstance()->fullAdType;
    ENG_LOGI("full-screen ad closed, purpose %d", stored);
    const std::string name = fullAdEventOf(static_cast<FullADType>(stored));
    if (!name.empty()) fire(name);
}

void videoADManager::getNetWorkCallBack(bool connected) {
    fire(connected ? "NetWork_change" : "NetWork_changeFail");
}

void videoADManager::getLoadVideoCallBack() {
    fire("LoadVideo");
}
