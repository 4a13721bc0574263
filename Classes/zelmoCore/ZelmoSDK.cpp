/*
 * Keeps the callback slots, and gives each social-login handler a rising token so that only its
 * own installer can empty that slot.
 */
#include "zelmoCore/ZelmoSDK.h"

#include <utility>

void ZelmoSDK::reset() {
    paymentCallback_ = nullptr;
    pendingPaymentResults_.clear();
    adclosedCallback_ = nullptr;
    snsCallback_ = nullptr;
    snsCallbackOwner_ = 0;
    rewardListenersWithBool_.clear();
    rewardIndex_ = 0;
}

int ZelmoSDK::installSnsCallback(std::function<void(int, bool, int)> handler) {
    // Not touched by reset(), so tokens from before a reset stay stale.
    static int lastToken = 0;
    snsCallback_ = nullptr;
    snsCallback_ = std::move(handler);
    snsCallbackOwner_ = ++lastToken;
    return snsCallbackOwner_;
}

void ZelmoSDK::clearSnsCallback(int token) {
    if (token == 0 || token != snsCallbackOwner_) return;
    snsCallback_ = nullptr;
    snsCallbackOwner_ = 0;
}
