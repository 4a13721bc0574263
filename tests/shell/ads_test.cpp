// The ad front end: the quiet time of full-screen ads, rewarded-video requests and their
// numbered listeners, the refresh and analytics events of every purpose, full-screen-ad
// purposes, and the remote switches.
#include "shell/ADs.h"

#include <string>
#include <vector>

#include "shell/abManager.h"
#include "shell/videoADManager.h"
#include "svc_fixture.h"

namespace {

// The pinned start time in seconds. Gaps in these tests are counted from it, so none of them
// depends on the real clock.
constexpr int64_t kT0 = 1'700'000'000;

class Ads : public svc::ServicesTest {
protected:
    // The base set-up has to come first, because the lines after it use the bridge recorder. The
    // clock is pinned before a test makes its first request, which makes a gap such as 9 s or 10 s
    // exact.
    void SetUp() override {
        svc::ServicesTest::SetUp();
        eng::Clock::setNow(kT0);
        // Starts with the platform methods present; a test that needs one missing takes it away
        // afterwards with absent().
        bridgeRec->presentAll();
    }
    ADs* ads() { return ADs::getInstance(); }
    // The "event3" names posted to the analytics server.
    std::vector<std::string> postedEvents(size_t atLeast) {
        std::vector<std::string> names;
        // Zero means there is no number of posts to wait for, so settle() supplies the list
        // instead. Posts without an "&event3=" field are skipped, so the result can be shorter
        // than `atLeast`.
        for (const auto& p : atLeast ? waitForPosts(atLeast) : settle()) {
            const auto at = p.body.find("&event3=");
            if (at == std::string::npos) continue;
            const auto end = p.body.find("&version=", at);
            // 8 is the length of "&event3=". From "&event3=ad_full&version=" the 7 characters
            // "ad_full" are kept. Without a "&version=" after it, `end` is npos and substr runs to
            // the end of the body.
            names.push_back(p.body.substr(at + 8, end - at - 8));
        }
        return names;
    }
};

// Requests fall at 0, 3, 9 and 10 s; the first and last are shown. The refused ones at 3 and 9 s
// must not restart the quiet time, or the one at 10 s would be refused as well. The limit is
// inclusive: exactly 10 s is enough.
TEST_F(Ads, FullScreenAdsKeepTenSecondsApart) {
    ads()->showAds("passlevel", 0.f);
    // Reported at once, asked of the platform side on the next tick.
    EXPECT_EQ(bridgeRec->count("trackEvent"), 1);
    EXPECT_EQ(bridgeRec->count("showFullAd"), 0);
    step();
    EXPECT_EQ(bridgeRec->last(), "showFullAd(passlevel)");

    eng::Clock::advance(3);
    ads()->showAds("passlevel", 1.f);
    eng::Clock::advance(6);  // 9 s after the first
    ads()->showAds("passlevel", 0.f);
    step();
    EXPECT_EQ(bridgeRec->count("showFullAd"), 1);
    // An accepted request is reported before any tick, so a count still at 1 shows that both were
    // turned down when they were made, not merely put off to a later tick.
    EXPECT_EQ(bridgeRec->count("trackEvent"), 1);

    eng::Clock::advance(1);  // 10 s after the first
    ads()->showAds("passlevel", 0.f);
    step();
    EXPECT_EQ(bridgeRec->count("showFullAd"), 2);
    // The report comes first among the recorded calls, ahead of the showFullAd that follows on the
    // tick.
    EXPECT_EQ(bridgeRec->calls[0], "trackEvent(ad_full,default,default)");

    // Each shown ad is reported to the analytics server too.
    EXPECT_EQ(postedEvents(2), (std::vector<std::string>{"ad_full", "ad_full"}));
}

TEST_F(Ads, VideoPaymentAndLoginRequestsHoldBackTheNextFullScreenAd) {
    struct Case {
        const char* what;
        std::function<void(ADs*)> request;
    };
    const std::vector<Case> cases = {
        {"video", [](ADs* a) { a->showReward_AD(MovieType::Revive); }},
        {"payment or login", [](ADs* a) { a->markRequestTime(); }},
    };
    int64_t t = kT0;
    for (const auto& c : cases) {
        // Cases start 100 s apart, at kT0 + 100 and kT0 + 200. The ad shown 10 s into the first
        // case is 90 s old when the second begins, so what holds back the next ad is the case's
        // own request.
        t += 100;
        eng::Clock::setNow(t);
        // The counts below are per case, so calls recorded by the previous one are dropped.
        bridgeRec->calls.clear();
        c.request(ads());
        eng::Clock::advance(5);
        ads()->showAds("passlevel", 0.f);
        step();
        // Refused at 5 s and shown at 10 s: the quiet time runs from the request under test, and
        // the refused attempt in between does not lengthen it.
        EXPECT_EQ(bridgeRec->count("showFullAd"), 0) << c.what;
        eng::Clock::advance(5);
        ads()->showAds("passlevel", 0.f);
        step();
        EXPECT_EQ(bridgeRec->count("showFullAd"), 1) << c.what;
    }
}

TEST_F(Ads, VideoRequestsAreNumberedAndAnsweredOutOfOrder) {
    listen("RewardAD_revive");
    listen("RewardAD_reviveFail");
    listen("RewardAD_normalWin");
    EXPECT_TRUE(ads()->showReward_AD(MovieType::Revive));
    EXPECT_TRUE(ads()->showReward_AD(MovieType::NormalWin));
    EXPECT_TRUE(bridgeRec->calls.empty());  // posted to the next tick
    step();
    ASSERT_EQ(bridgeRec->calls,
              (std::vector<std::string>{"showRewardAd(freevideo,1)", "showRewardAd(freevideo,2)"}));
    // A listener stays in the map under its request's number until the answer to that number
    // arrives.
    EXPECT_EQ(ZelmoSDK::rewardListenersWithBool_.size(), 2u);

    // The second request is answered first. Its own event must fire while listener 1 stays, which
    // proves that answers are matched by number and not by order of request.
    PlatformBridge::nativeRewardVideoResult(2, true);
    step(2);  // the answer is posted, the event delivered on the tick after
    EXPECT_EQ(fired, (std::vector<std::string>{"RewardAD_normalWin"}));
    EXPECT_EQ(ZelmoSDK::rewardListenersWithBool_.count(1), 1u);

    PlatformBridge::nativeRewardVideoResult(1, false);
    step(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"RewardAD_normalWin", "RewardAD_reviveFail"}));
    // A failed video uses up its listener just as a successful one does.
    EXPECT_TRUE(ZelmoSDK::rewardListenersWithBool_.empty());

    // An answer already given is not given twice.
    PlatformBridge::nativeRewardVideoResult(2, true);
    step(2);
    EXPECT_EQ(fired.size(), 2u);
    // The failed revive posts no "movie_revive", and the repeated answer to 2 adds no second
    // "normal_win".
    EXPECT_EQ(postedEvents(1), (std::vector<std::string>{"normal_win"}));

    // Numbers keep rising for the run.
    ads()->showReward_AD(MovieType::Extra);
    step();
    // The map is empty by now, yet the number is 3: numbers are not reused once their listeners
    // are gone.
    EXPECT_EQ(bridgeRec->last(), "showRewardAd(freevideo,3)");
}

TEST_F(Ads, WithoutShowRewardAdTheListenerStaysAndNothingElseHappens) {
    bridgeRec->absent("showRewardAd");
    ads()->showReward_AD(MovieType::Lottery);
    step();
    // The recorder counts the attempt even though the method is absent. No answer follows, so
    // listener 1 is kept and adPending is still true.
    EXPECT_EQ(bridgeRec->count("showRewardAd"), 1);
    EXPECT_EQ(ZelmoSDK::rewardListenersWithBool_.count(1), 1u);
    EXPECT_TRUE(ads()->adPending);
}

TEST_F(Ads, EveryPurposeFiresItsWordOnSuccess) {
    struct Case {
        MovieType movie;
        const char* refresh;    // "" fires nothing
        const char* analytics;  // "" sends nothing
    };
    const Case cases[] = {
        {MovieType::UnPlane, "RewardAD_unPlane", "un_plane"},
        {MovieType::PerDayTask, "RewardAD_perDayTask", ""},
        {MovieType::NormalWin, "RewardAD_normalWin", "normal_win"},
        {MovieType::NormalLose, "RewardAD_normalLose", "normal_lose"},
        {MovieType::Lottery, "RewardAD_Lottery", "movie_lottery"},
        {MovieType::ShopAd, "RewardAD_shopAd", "movie_shop"},
        {MovieType::Revive, "RewardAD_revive", "movie_revive"},
        {MovieType::Extra, "RewardAD_extra", ""},
        {MovieType::Fire3, "RewardAD_fire3", ""},
        {MovieType::UsePlane7, "RewardAD_usePlane7", ""},
        {MovieType::UsePlane8, "RewardAD_usePlane8", ""},
        {MovieType::MainRewardAd, "RewardAD_mainRewardAd", ""},
        {MovieType::SignInAd, "RewardAD_signInAd", ""},
        {MovieType::CoinAD, "", ""},
        {MovieType::WinLottery, "", ""},
        {static_cast<MovieType>(99), "", ""},
    };
    std::vector<std::string> wantAnalytics;
    for (const auto& c : cases) {
        EXPECT_EQ(videoADManager::rewardEventOf(c.movie), c.refresh);
        EXPECT_EQ(videoADManager::rewardAnalyticsOf(c.movie), c.analytics);
        if (*c.refresh) listen(c.refresh);
        fired.clear();
        videoADManager::getInstance()->getVideoTypeCallBack(c.movie, true);
        step();
        EXPECT_EQ(fired, *c.refresh ? std::vector<std::string>{c.refresh} : std::vector<std::string>{})
            << static_cast<int>(c.movie);
        // A failure fires nothing but the revive video's.
        fired.clear();
        // The revive failure has a name of its own, RewardAD_reviveFail, which is not listened for
        // here, so `fired` stays empty for that row too.
        videoADManager::getInstance()->getVideoTypeCallBack(c.movie, false);
        step();
        EXPECT_TRUE(fired.empty()) << static_cast<int>(c.movie);
        if (*c.analytics) wantAnalytics.push_back(c.analytics);
    }
    auto got = postedEvents(wantAnalytics.size());
    // Both lists are sorted so that the order in which posts arrive does not matter. Six rows
    // carry an analytics word, so six posts are awaited.
    std::sort(got.begin(), got.end());
    std::sort(wantAnalytics.begin(), wantAnalytics.end());
    EXPECT_EQ(got, wantAnalytics);
}

TEST_F(Ads, FiredTwiceBeforeATickTheEventIsDeliveredOnce) {
    listen("RewardAD_shopAd");
    // Both calls come before the tick, so the same name is pending twice and is delivered once.
    videoADManager::getInstance()->getVideoTypeCallBack(MovieType::ShopAd, true);
    videoADManager::getInstance()->getVideoTypeCallBack(MovieType::ShopAd, true);
    EXPECT_TRUE(fired.empty());
    step();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Ads, FullScreenAdPurposeFiresItsEventAndStaysStored) {
    struct Case {
        int stored;
        const char* event;  // "" fires nothing
    };
    const Case cases[] = {
        {9, "FullAD_usePlane7"},
        {10, "FullAD_usePlane8"},
        {2, "FullAD_normalWin"},
        {3, "FullAD_normalLose"},
        {6, "FullAD_revive"},
        {8, "FullAD_fire3"},
        {0, "FullAD_unPlane"},
        {1, "FullAD_perDayTask"},
        {4, "FullAD_Lottery"},
        {5, "FullAD_shopAd"},
        {7, "FullAD_extra"},
        {11, "FullAD_mainRewardAd"},
        {12, "FullAD_signInAd"},
        {13, ""},
        {-1, ""},
        {40, ""},
    };
    for (const auto& c : cases) {
        if (*c.event) listen(c.event);
        fired.clear();
        gameData()->fullAdType = c.stored;
        videoADManager::getInstance()->getFullADTypeCallBack();
        step();
        EXPECT_EQ(fired, *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.stored;
        // The callback reads the stored purpose without resetting it, so it holds until other code
        // stores a new one.
        EXPECT_EQ(gameData()->fullAdType, c.stored);
    }
}

TEST_F(Ads, NetworkAndVideoLoadedHooksFireTheirNames) {
    listen("NetWork_change");
    listen("NetWork_changeFail");
    listen("LoadVideo");
    videoADManager::getInstance()->getNetWorkCallBack(true);
    videoADManager::getInstance()->getNetWorkCallBack(false);
    videoADManager::getInstance()->getLoadVideoCallBack();
    // Three different names fired before one tick are each delivered; merging applies to repeats
    // of the same name. Sorting keeps the delivery order out of the check.
    step();
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, (std::vector<std::string>{"LoadVideo", "NetWork_change", "NetWork_changeFail"}));
}

TEST_F(Ads, RemoteSwitchesReadOnceWithFallbacks) {
    abManager* ab = abManager::getInstance();
    EXPECT_TRUE(ab->showNormalAD);
    EXPECT_EQ(ab->levelStartType, 0);

    // A platform side without the methods turns full-screen ads off.
    bridgeRec->absent("getRemoteConfigBoolean");
    bridgeRec->absent("getRemoteConfigInt");
    ab->load();
    EXPECT_FALSE(ab->showNormalAD);
    EXPECT_EQ(ab->levelStartType, 0);

    // Setting an answer is enough for load() to read a method that was absent a moment ago. A new
    // load() replaces the earlier values, so the false from the missing methods does not stick.
    bridgeRec->answerRemoteBool("show_normalAD", true);
    bridgeRec->answerRemoteInt("level_starttype", 2);
    ab->load();
    EXPECT_TRUE(ab->showNormalAD);
    EXPECT_EQ(ab->levelStartType, 2);
}

}  // namespace
