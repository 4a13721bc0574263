#pragma once
// The ad request side: full-screen ads (never within fullAdGap seconds of the last ad, payment
// or login request) and rewarded videos by purpose. Outcomes come back through ZelmoSDK and
// reach videoADManager.
#include "shell/MovieType.h"
#include "zelmoCore/SingletonT.h"

class ADs {
public:
    static ADs* getInstance() { return SingletonT<ADs>::getInstance(); }

    // Asks the platform side for a full-screen ad under `tag` ("passlevel" at every call site;
    // the text must outlive the call's posted work). The float is unused.
    void showAds(const char* tag, float unused = 0.f);
    // Asks for a rewarded video of `movie`; the result fires videoADManager's events. True.
    bool showReward_AD(MovieType movie);
    // Stamps lastAdTime with now: the payers call it just before the bridge's pay, the login
    // buttons just before its login, so no full-screen ad follows within the gap.
    void markRequestTime();

    // Seconds since the epoch, microseconds as the fraction.
    static double now();

    double fullAdGap = 10.0;
    // The time of the last ad, payment or login request (what the payers' side calls the last
    // request time); set it through markRequestTime.
    double lastAdTime = 0.0;
    // Set by a video or login request; cleared when a video's result arrives.
    bool adPending = false;
};
