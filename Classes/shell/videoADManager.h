#pragma once
// The ad result side: turns a rewarded video's outcome, or the close of a full-screen ad shown
// in place of one, into the refresh event the asking screen listens for, and reports watched
// videos to analytics.
#include <string>

#include "data/FullADType.h"
#include "shell/MovieType.h"
#include "zelmoCore/SingletonT.h"

class videoADManager {
public:
    static videoADManager* getInstance() { return SingletonT<videoADManager>::getInstance(); }

    // Success fires "RewardAD_<word>" and, where the purpose has one, its analytics event;
    // failure fires only "RewardAD_reviveFail", for the revive video.
    void getVideoTypeCallBack(MovieType movie, bool success);
    // Fires "FullAD_<word>" of GameData::fullAdType (nothing for FullADType::None). The stored
    // purpose is left as it is.
    void getFullADTypeCallBack();
    // "NetWork_change" or "NetWork_changeFail"; nothing in the game calls it yet.
    void getNetWorkCallBack(bool connected);
    // "LoadVideo"; nothing in the game calls it yet.
    void getLoadVideoCallBack();

    // The event names of the tables; empty where a value has none.
    static std::string rewardEventOf(MovieType movie);
    static std::string rewardAnalyticsOf(MovieType movie);
    static std::string fullAdEventOf(FullADType type);
};
