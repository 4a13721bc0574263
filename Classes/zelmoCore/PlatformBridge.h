#pragma once
// The platform bridge: every call out to the platform side (payments, ads, analytics, remote
// switches, social login, the activity's mail) and the native entries through which the
// platform side reports back.
//
// A platform side may lack any method. The default of every call here is "absent": void
// calls answer false, queries answer std::nullopt, and the callers apply their fallbacks
// (the free functions at the end give the usual ones). The calls in may come from any
// thread; they are posted to the engine's main thread and reach the ZelmoSDK slots there.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "zelmoCore/PlatformBridgeCalls.h"

class PlatformBridge {
public:
    // A text answer that the platform side may give as null.
    using Text = std::optional<std::string>;

    virtual ~PlatformBridge() = default;

    // The answer kinds of the calls out (PlatformBridgeCalls.h).
    using Done = bool;
    using Flag = std::optional<bool>;
    using Number = std::optional<int>;
    using Reply = std::optional<Text>;

    // --- Calls out, every one absent here. getConfig: 1 app id, 9 version, 11 user id;
    // PostEmail is the platform activity's mail composer.
#define ZELMO_BRIDGE_DECLARE(kind, name, params, args) \
    virtual kind name params {                         \
        return kind{};                                 \
    }
    ZELMO_BRIDGE_CALLS(ZELMO_BRIDGE_DECLARE)
#undef ZELMO_BRIDGE_DECLARE

    // --- The bridge in use ------------------------------------------------------------------
    // The installed bridge; a bridge with every method absent when none is installed.
    static PlatformBridge* get();
    // Installs `bridge` (null puts the absent bridge back); answers the one it replaces.
    static std::shared_ptr<PlatformBridge> install(std::shared_ptr<PlatformBridge> bridge);

    // --- Calls in (native entries). Safe from any thread. -----------------------------------
    // Posts to the main thread; there calls ZelmoSDK::paymentCallback_(result, billId).
    static void nativePaymentResult(int billId, int result);
    // Posts; there calls and removes the listener of `requestNumber`.
    static void nativeRewardVideoResult(int requestNumber, bool success);
    // Posts; there calls ZelmoSDK::adclosedCallback_(kind, text). Kind 1: a full-screen ad closed.
    static void nativeAdEvent(int kind, const std::string& text);
    // Posts; there calls ZelmoSDK::snsCallback_(kind, success, third).
    static void nativeSnsResult(int kind, bool success, int third);

    // Where the calls in are posted; the director scheduler's perform-on-main-thread call
    // unless a test replaces it.
    using Poster = std::function<void(std::function<void()>)>;
    static void setMainThreadPoster(Poster poster);

private:
    static void post(std::function<void()> fn);
};

// The usual fallbacks of the callers: a query the platform lacks answers false, a missing
// text answers "{}" (as a null one does). Analytics events go through callBridgeTrackEvent.
namespace bridge {
bool pay(int billId);
bool hasRewardAd(const std::string& tag);
void showRewardAd(const std::string& tag, int requestNumber);
void showFullAd(const std::string& tag);
bool isNetworkConnected();
bool isLogin();
void login();
void logout();
std::string me();
std::string getConfig(int number);
int getRemoteConfigInt(const std::string& key);
bool getRemoteConfigBoolean(const std::string& key);
void toast(const std::string& text);
void rate();
void onQuit();
bool hasNative(const std::string& tag);
bool hasNotch();
void postEmail(const std::string& address, const std::string& text);
}  // namespace bridge
