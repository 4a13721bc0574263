/*
 * Connects the game with the installed platform object in both directions. Calls from the game go
 * through the free functions at the end, which ask the current bridge and put a plain default in
 * place of an absent answer. Reports from the platform go the other way: they are posted as work,
 * and the handlers held by ZelmoSDK are looked up when that work runs, not when the report
 * arrives. The poster can be exchanged under a mutex; without one, the work goes to the scheduler
 * queue.
 */
#include "zelmoCore/PlatformBridge.h"

#include <mutex>

#include "engine/base/Log.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ZelmoSDK.h"

namespace {
std::shared_ptr<PlatformBridge>& installed() {
    // Starting with a base-class object means get() has something to return before a bridge is
    // installed.
    static std::shared_ptr<PlatformBridge> bridge = std::make_shared<PlatformBridge>();
    return bridge;
}

std::mutex& posterMutex() {
    static std::mutex m;
    return m;
}

PlatformBridge::Poster& poster() {
    static PlatformBridge::Poster p;
    return p;
}
}  // namespace

PlatformBridge* PlatformBridge::get() {
    return installed().get();
}

std::shared_ptr<PlatformBridge> PlatformBridge::install(std::shared_ptr<PlatformBridge> bridge) {
    // Null stands for the default bridge, so the slot is never emptied. After the swap the local
    // holds the previous bridge, which the caller receives and may install again.
    if (!bridge) bridge = std::make_shared<PlatformBridge>();
    std::swap(installed(), bridge);
    return bridge;
}

void PlatformBridge::setMainThreadPoster(Poster p) {
    std::lock_guard<std::mutex> lock(posterMutex());
    poster() = std::move(p);
}

void PlatformBridge::post(std::function<void()> fn) {
    Poster p;
    {
        std::lock_guard<std::mutex> lock(posterMutex());
        // Copied under the lock but called after it is released, so a poster that itself posts or
        // sets another poster does not block on this mutex.
        p = poster();
    }
    if (p)
        p(std::move(fn));
    else
        zelmo::later(std::move(fn));
}

void PlatformBridge::nativePaymentResult(int billId, int result) {
    // The numbers come in as bill, result but go to the handler, and into the pending list, as
    // result, bill.
    post([billId, result] {
        // Copied first: the handler may replace its own slot.
        auto callback = ZelmoSDK::paymentCallback_;
        if (callback) {
            callback(result, billId);
        } else {
            ENG_LOGW("payment result %d for bill %d arrived with no handler installed; kept for it", result,
                     billId);
            ZelmoSDK::pendingPaymentResults_.emplace_back(result, billId);
        }
    });
}

void PlatformBridge::nativeRewardVideoResult(int requestNumber, bool success) {
    post([requestNumber, success] {
        auto it = ZelmoSDK::rewardListenersWithBool_.find(requestNumber);
        if (it == ZelmoSDK::rewardListenersWithBool_.end()) {
            ENG_LOGW("rewarded-video result for unknown request %d", requestNumber);
            return;
        }
        // The listener leaves the map before it is called: it may then register or remove requests
        // without upsetting the iterator, and a second report for the same number finds nothing.
        auto listener = std::move(it->second);
        ZelmoSDK::rewardListenersWithBool_.erase(it);
        if (listener) listener(success);
    });
}

void PlatformBridge::nativeAdEvent(int kind, const std::string& text) {
    // The text is captured by copy, since the caller's string may be gone when the work runs.
    post([kind, text] {
        auto callback = ZelmoSDK::adclosedCallback_;
        if (callback) callback(kind, text);
    });
}

void PlatformBridge::nativeSnsResult(int kind, bool success, int third) {
    post([kind, success, third] {
        auto callback = ZelmoSDK::snsCallback_;
        if (callback) callback(kind, success, third);
    });
}

namespace bridge {
bool pay(int billId) {
    return PlatformBridge::get()->pay(billId);
}
bool hasRewardAd(const std::string& tag) {
    // An absent answer reads as false, so the caller cannot tell it from a real no.
    return PlatformBridge::get()->hasRewardAd(tag).value_or(false);
}
void showRewardAd(const std::string& tag, int requestNumber) {
    PlatformBridge::get()->showRewardAd(tag, requestNumber);
}
void showFullAd(const std::string& tag) {
    PlatformBridge::get()->showFullAd(tag);
}
bool isNetworkConnected() {
    return PlatformBridge::get()->isNetworkConnected().value_or(false);
}
bool isLogin() {
    return PlatformBridge::get()->isLogin().value_or(false);
}
void login() {
    PlatformBridge::get()->login();
}
void logout() {
    PlatformBridge::get()->logout();
}
namespace {
std::string textOr(const PlatformBridge::Reply& answer) {
    // A reply can be absent on two levels, and both give an empty JSON object; a text that is
    // present but empty is passed on as it is.
    if (!answer || !*answer) return "{}";
    return **answer;
}
}  // namespace
std::string me() {
    return textOr(PlatformBridge::get()->me());
}
std::string getConfig(int number) {
    return textOr(PlatformBridge::get()->getConfig(number));
}
int getRemoteConfigInt(const std::string& key) {
    // An absent value and a configured 0 look the same to the caller.
    return PlatformBridge::get()->getRemoteConfigInt(key).value_or(0);
}
bool getRemoteConfigBoolean(const std::string& key) {
    return PlatformBridge::get()->getRemoteConfigBoolean(key).value_or(false);
}
void toast(const std::string& text) {
    PlatformBridge::get()->toast(text);
}
void rate() {
    PlatformBridge::get()->rate();
}
void onQuit() {
    PlatformBridge::get()->onQuit();
}
bool hasNative(const std::string& tag) {
    return PlatformBridge::get()->hasNative(tag).value_or(false);
}
bool hasNotch() {
    return PlatformBridge::get()->hasNotch().value_or(false);
}
void postEmail(const std::string& address, const std::string& text) {
    PlatformBridge::get()->PostEmail(address, text);
}
}  // namespace bridge
