#include "tools/lib/RecordingBridge.h"

bool RecordingBridge::isPresent(const std::string& method) const {
    auto it = present_.find(method);
    if (it != present_.end()) return it->second;
    return allPresent_;
}

void RecordingBridge::answerBool(const std::string& method, bool value) {
    bools_[method] = value;
    present(method);
}
void RecordingBridge::answerRemoteInt(const std::string& key, int value) {
    remoteInts_[key] = value;
    present("getRemoteConfigInt");
}
void RecordingBridge::answerRemoteBool(const std::string& key, bool value) {
    remoteBools_[key] = value;
    present("getRemoteConfigBoolean");
}
void RecordingBridge::answerConfig(int number, std::optional<std::string> text) {
    configs_[number] = std::move(text);
    present("getConfig");
}
void RecordingBridge::answerMe(std::optional<std::string> text) {
    me_ = std::move(text);
    present("me");
}

int RecordingBridge::count(const std::string& method) const {
    const std::string prefix = method + "(";
    int n = 0;
    for (const auto& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

bool RecordingBridge::record(const std::string& method, const std::string& args) {
    calls.push_back(method + "(" + args + ")");
    return isPresent(method);
}

std::optional<bool> RecordingBridge::boolAnswer(const std::string& method, const std::string& args) {
    if (!record(method, args)) return std::nullopt;
    auto it = bools_.find(method);
    return it == bools_.end() ? false : it->second;
}

bool RecordingBridge::pay(int billId) {
    return record("pay", std::to_string(billId));
}
bool RecordingBridge::trackEvent(const std::string& name, const std::string& params) {
    return record("trackEvent", name + "," + params);
}
std::optional<bool> RecordingBridge::hasRewardAd(const std::string& tag) {
    return boolAnswer("hasRewardAd", tag);
}
bool RecordingBridge::showRewardAd(const std::string& tag, int requestNumber) {
    return record("showRewardAd", tag + "," + std::to_string(requestNumber));
}
bool RecordingBridge::showFullAd(const std::string& tag) {
    return record("showFullAd", tag);
}
std::optional<bool> RecordingBridge::isNetworkConnected() {
    return boolAnswer("isNetworkConnected", "");
}
std::optional<bool> RecordingBridge::isLogin() {
    return boolAnswer("isLogin", "");
}
bool RecordingBridge::login() {
    return record("login", "");
}
bool RecordingBridge::logout() {
    return record("logout", "");
}
std::optional<PlatformBridge::Text> RecordingBridge::me() {
    if (!record("me", "")) return std::nullopt;
    return me_;
}
std::optional<PlatformBridge::Text> RecordingBridge::getConfig(int number) {
    if (!record("getConfig", std::to_string(number))) return std::nullopt;
    auto it = configs_.find(number);
    if (it == configs_.end()) return Text(std::nullopt);
    return it->second;
}
std::optional<int> RecordingBridge::getRemoteConfigInt(const std::string& key) {
    if (!record("getRemoteConfigInt", key)) return std::nullopt;
    auto it = remoteInts_.find(key);
    return it == remoteInts_.end() ? 0 : it->second;
}
std::optional<bool> RecordingBridge::getRemoteConfigBoolean(const std::string& key) {
    if (!record("getRemoteConfigBoolean", key)) return std::nullopt;
    auto it = remoteBools_.find(key);
    return it == remoteBools_.end() ? false : it->second;
}
bool RecordingBridge::toast(const std::string& text) {
    return record("toast", text);
}
bool RecordingBridge::rate() {
    return record("rate", "");
}
bool RecordingBridge::onQuit() {
    return record("onQuit", "");
}
std::optional<bool> RecordingBridge::hasNative(const std::string& tag) {
    return boolAnswer("hasNative", tag);
}
std::optional<bool> RecordingBridge::hasNotch() {
    return boolAnswer("hasNotch", "");
}
bool RecordingBridge::PostEmail(const std::string& address, const std::string& text) {
    return record("PostEmail", address + "," + text);
}
