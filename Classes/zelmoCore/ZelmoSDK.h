#pragma once
// The holder of the bridge's callback slots and listener maps. The platform side's reports
// reach these on the engine's main thread (PlatformBridge posts them there).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ZelmoSDK {
public:
    ZelmoSDK() = delete;

    // (result, bill id); result 0 is a completed payment.
    static inline std::function<void(int, int)> paymentCallback_;
    // (result, bill id) of payments reported before a handler was installed; the handler's
    // installer takes them, so a paid purchase is never lost.
    static inline std::vector<std::pair<int, int>> pendingPaymentResults_;
    // (kind, text) when an ad event arrives; kind 1: a full-screen ad was closed.
    static inline std::function<void(int, const std::string&)> adclosedCallback_;
    // (kind, success, third) of a social-login result.
    static inline std::function<void(int, bool, int)> snsCallback_;
    // The token of whoever installed snsCallback_ (0: nobody). Function objects cannot be
    // compared, so an installer keeps its token to tell whether the slot still holds its own.
    static inline int snsCallbackOwner_ = 0;
    // Rewarded-video listeners by request number; each is called once and removed.
    static inline std::map<int, std::function<void(bool)>> rewardListenersWithBool_;
    // The last request number handed out (0 at start).
    static inline int rewardIndex_ = 0;

    // Puts `handler` into snsCallback_ (destroying what was there) and answers the new
    // owner token; no two installs get the same token.
    static int installSnsCallback(std::function<void(int, bool, int)> handler);
    // Empties snsCallback_ only while it holds the handler installed under `token`.
    static void clearSnsCallback(int token);

    // Empties every slot and map (tests that simulate a restart).
    static void reset();
};
