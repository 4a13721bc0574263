#include "zelmoCore/ZelmoSDK.h"

void ZelmoSDK::reset() {
    paymentCallback_ = nullptr;
    pendingPaymentResults_.clear();
    adclosedCallback_ = nullptr;
    snsCallback_ = nullptr;
    rewardListenersWithBool_.clear();
    rewardIndex_ = 0;
}
