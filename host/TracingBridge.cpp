#include "host/TracingBridge.h"

#include <utility>

namespace {

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string show(const std::optional<bool>& v) {
    return !v ? "absent" : (*v ? "true" : "false");
}
std::string show(const std::optional<int>& v) {
    return !v ? "absent" : std::to_string(*v);
}
std::string show(const std::optional<PlatformBridge::Text>& v) {
    if (!v) return "absent";
    if (!*v) return "null";
    return quote(**v);
}

// An identifier of the player: its length only.
std::string showLength(const std::optional<PlatformBridge::Text>& v) {
    if (!v || !*v) return show(v);
    std::string shown = "<";
    shown += std::to_string((*v)->size());
    shown += " chars>";
    return shown;
}

}  // namespace

TracingBridge::TracingBridge(std::shared_ptr<PlatformBridge> inner, Sink sink)
    : inner_(std::move(inner)), sink_(std::move(sink)) {
    if (!inner_) inner_ = std::make_shared<PlatformBridge>();
}

bool TracingBridge::done(const std::string& call, bool present) {
    sink_(call + (present ? "" : " -> absent"));
    return present;
}

template <typename T>
T TracingBridge::answer(const std::string& call, T result) {
    sink_(call + " -> " + show(result));
    return result;
}

bool TracingBridge::pay(int billId) {
    return done("pay(" + std::to_string(billId) + ")", inner_->pay(billId));
}
bool TracingBridge::trackEvent(const std::string& name, const std::string& params) {
    return done("trackEvent(" + quote(name) + ", " + quote(params) + ")", inner_->trackEvent(name, params));
}
std::optional<bool> TracingBridge::hasRewardAd(const std::string& tag) {
    return answer("hasRewardAd(" + quote(tag) + ")", inner_->hasRewardAd(tag));
}
bool TracingBridge::showRewardAd(const std::string& tag, int requestNumber) {
    return done("showRewardAd(" + quote(tag) + ", " + std::to_string(requestNumber) + ")",
                inner_->showRewardAd(tag, requestNumber));
}
bool TracingBridge::showFullAd(const std::string& tag) {
    return done("showFullAd(" + quote(tag) + ")", inner_->showFullAd(tag));
}
std::optional<bool> TracingBridge::isNetworkConnected() {
    return answer("isNetworkConnected()", inner_->isNetworkConnected());
}
std::optional<bool> TracingBridge::isLogin() {
    return answer("isLogin()", inner_->isLogin());
}
bool TracingBridge::login() {
    return done("login()", inner_->login());
}
bool TracingBridge::logout() {
    return done("logout()", inner_->logout());
}
std::optional<PlatformBridge::Text> TracingBridge::me() {
    return answer("me()", inner_->me());
}
std::optional<PlatformBridge::Text> TracingBridge::getConfig(int number) {
    const std::optional<Text> result = inner_->getConfig(number);
    // App and user ids are identifiers of the player.
    sink_("getConfig(" + std::to_string(number) + ") -> " + showLength(result));
    return result;
}
std::optional<int> TracingBridge::getRemoteConfigInt(const std::string& key) {
    return answer("getRemoteConfigInt(" + quote(key) + ")", inner_->getRemoteConfigInt(key));
}
std::optional<bool> TracingBridge::getRemoteConfigBoolean(const std::string& key) {
    return answer("getRemoteConfigBoolean(" + quote(key) + ")", inner_->getRemoteConfigBoolean(key));
}
bool TracingBridge::toast(const std::string& text) {
    return done("toast(" + quote(text) + ")", inner_->toast(text));
}
bool TracingBridge::rate() {
    return done("rate()", inner_->rate());
}
bool TracingBridge::onQuit() {
    return done("onQuit()", inner_->onQuit());
}
std::optional<bool> TracingBridge::hasNative(const std::string& tag) {
    return answer("hasNative(" + quote(tag) + ")", inner_->hasNative(tag));
}
std::optional<bool> TracingBridge::hasNotch() {
    return answer("hasNotch()", inner_->hasNotch());
}
bool TracingBridge::PostEmail(const std::string& address, const std::string& text) {
    return done("PostEmail(" + quote(address) + ", " + quote(text) + ")", inner_->PostEmail(address, text));
}
