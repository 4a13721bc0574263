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

class PlatformBridge {
public:
    // A text answer that the platform side may give as null.
    using Text = std::optional<std::string>;

    virtual ~PlatformBridge() = default;

    // --- Calls out. Void calls answer true when the method exists. ----------------------------
    virtual bool pay(int /*billId*/) { return false; }
    virtual bool trackEvent(const std::string& /*name*/, const std::string& /*params*/) { return false; }
    virtual std::optional<bool> hasRewardAd(const std::string& /*tag*/) { return std::nullopt; }
    virtual bool showRewardAd(const std::string& /*tag*/, int /*requestNumber*/) { return false; }
    virtual bool showFullAd(const std::string& /*tag*/) { return false; }
    virtual std::optional<bool> isNetworkConnected() { return std::nullopt; }
    virtual std::optional<bool> isLogin() { return std::nullopt; }
    virtual bool login() { return false; }
    virtual bool logout() { return false; }
    virtual std::optional<Text> me() { return std::nullopt; }
    // 1 app id, 9 version, 11 user id.
    virtual std::optional<Text> getConfig(int /*number*/) { return std::nullopt; }
    virtual std::optional<int> getRemoteConfigInt(const std::string& /*key*/) { return std::nullopt; }
    virtual std::optional<bool> getRemoteConfigBoolean(const std::string& /*key*/) { return std::nullopt; }
    virtual bool toast(const std::string& /*text*/) { return false; }
    virtual bool rate() { return false; }
    virtual bool onQuit() { return false; }
    virtual std::optional<bool> hasNative(const std::string& /*tag*/) { return std::nullopt; }
    virtual std::optional<bool> hasNotch() { return std::nullopt; }
    // The platform activity's mail composer.
    virtual bool PostEmail(const std::string& /*address*/, const std::string& /*text*/) { return false; }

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
// text answers "{}" (as a null one does for `me`).
namespace bridge {
bool pay(int billId);
void trackEvent(const std::string& name, const std::string& params);
bool hasRewardAd(const std::string& tag);
void showRewardAd(const std::string& tag, int requestNumber);
void showFullAd(const std::string& tag);
bool isNetworkConnected();
bool isLogin();
void login();
void logout();
std::string me();
int getRemoteConfigInt(const std::string& key);
bool getRemoteConfigBoolean(const std::string& key);
void toast(const std::string& text);
void rate();
void onQuit();
bool hasNative(const std::string& tag);
bool hasNotch();
void postEmail(const std::string& address, const std::string& text);
}  // namespace bridge
