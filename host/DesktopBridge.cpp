/*
 * Answers the game's platform calls from fields held in memory, which a JSON text can replace as a
 * whole. Each call first asks has whether the settings declare that method absent; if so it
 * answers false or an empty optional, which for the optional ones differs from a present method
 * answering no. Payments, rewarded videos, full-screen ads and logins send their outcome to the
 * native entries before the call returns, so the report starts while the request is still under
 * way. The other calls just log, read a field or set one.
 */
#include "host/DesktopBridge.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "DesktopBridge";
}

bool DesktopBridge::loadSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem_ = path + ": cannot read the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return loadSettings(ss.str(), path);
}

// Each load starts from the built-in defaults, not from the settings in force. Keys left out
// therefore go back to their defaults, and a successful load also resets the login state, the quit
// request and the old problem.
bool DesktopBridge::loadSettings(std::string_view text, const std::string& source) {
    rapidjson::Document doc;
    std::string problem;
    std::string why;
    if (!zelmo_json::parseText(doc, text, why) || !doc.IsObject())
        problem = "not a JSON object" + (why.empty() ? std::string() : " (" + why + ")");

    // Read into a copy first: a damaged file changes nothing.
    DesktopBridge next;
    // A missing key keeps the default in next, and an earlier problem is not overwritten. A
    // number, as in "notch": 1, is refused and not converted.
    auto boolean = [&](const char* key, bool& out) {
        auto it = doc.FindMember(key);
        if (it == doc.MemberEnd()) return;
        if (it->value.IsBool())
            out = it->value.GetBool();
        else if (problem.empty())
            problem = std::string("\"") + key + "\" is not true or false";
    };
    // FindMember needs a JSON object, so nothing is looked up after a failed parse.
    if (problem.empty()) {
        boolean("network", next.network_);
        boolean("rewardAd", next.rewardAd_);
        boolean("rewardSuccess", next.rewardSuccess_);
        boolean("loginSuccess", next.loginSuccess_);
        boolean("loggedIn", next.loggedIn_);
        boolean("notch", next.notch_);
        boolean("native", next.native_);
        if (auto it = doc.FindMember("payResult"); it != doc.MemberEnd()) {
            if (it->value.IsInt())
                next.payResult_ = it->value.GetInt();
            else
                problem = "\"payResult\" is not an integer";
        }
        if (auto it = doc.FindMember("me"); it != doc.MemberEnd()) {
            if (it->value.IsString())
                next.profile_ = it->value.GetString();
            else
                problem = "\"me\" is not a text";
        }
        if (auto it = doc.FindMember("absent"); it != doc.MemberEnd()) {
            if (!it->value.IsArray())
                problem = "\"absent\" is not a list";
            else
                for (const auto& m : it->value.GetArray())
                    if (m.IsString())
                        next.absent_.insert(m.GetString());
                    else
                        problem = "\"absent\" holds a value that is not a text";
        }
        // Entries are laid over the built-in ones: {"9": "2.0"} replaces number 9 and keeps 1 and
        // 11.
        if (auto it = doc.FindMember("config"); it != doc.MemberEnd() && it->value.IsObject()) {
            for (const auto& m : it->value.GetObject()) {
                const std::string name = m.name.GetString();
                char* end = nullptr;
                const long number = std::strtol(name.c_str(), &end, 10);
                // strtol stops at the first character it cannot use, so "9a" leaves end on the a
                // and is refused; an empty name leaves it on the terminator and needs its own
                // test.
                if (name.empty() || *end || !m.value.IsString())
                    problem = "\"config\" needs number keys and texts";
                else
                    next.config_[static_cast<int>(number)] = m.value.GetString();
            }
        }
        if (auto it = doc.FindMember("remote"); it != doc.MemberEnd() && it->value.IsObject()) {
            for (const auto& m : it->value.GetObject()) {
                // The JSON type picks the table: a key set to 1 goes to the integers and leaves
                // the boolean lookup of that key as it was.
                if (m.value.IsBool())
                    next.remoteBools_[m.name.GetString()] = m.value.GetBool();
                else if (m.value.IsInt())
                    next.remoteInts_[m.name.GetString()] = m.value.GetInt();
                else
                    problem = "\"remote\" values must be true, false or integers";
            }
        }
    }
    if (!problem.empty()) {
        problem_ = source + ": " + problem;
        return false;
    }
    *this = std::move(next);
    return true;
}

bool DesktopBridge::pay(int billId) {
    if (!has("pay")) return false;
    ENG_LOGI("%s: pay %d", kWho, billId);
    // By default 0 is reported for the same bill; with -1 the call still answers true but sends no
    // result.
    if (payResult_ != -1) nativePaymentResult(billId, payResult_);
    return true;
}

bool DesktopBridge::trackEvent(const std::string& name, const std::string& params) {
    if (!has("trackEvent")) return false;
    ENG_LOGD("%s: trackEvent %s [%s]", kWho, name.c_str(), params.c_str());
    return true;
}

std::optional<bool> DesktopBridge::hasRewardAd(const std::string&) {
    if (!has("hasRewardAd")) return std::nullopt;
    return rewardAd_;
}

bool DesktopBridge::showRewardAd(const std::string& tag, int requestNumber) {
    if (!has("showRewardAd")) return false;
    ENG_LOGI("%s: rewarded video %s #%d", kWho, tag.c_str(), requestNumber);
    // The request number goes back unchanged, so the result can be matched to its request. With no
    // ad available the call still answers true and reports failure.
    nativeRewardVideoResult(requestNumber, rewardAd_ && rewardSuccess_);
    return true;
}

bool DesktopBridge::showFullAd(const std::string& tag) {
    if (!has("showFullAd")) return false;
    ENG_LOGI("%s: full-screen ad %s", kWho, tag.c_str());
    nativeAdEvent(1, tag);  // closed at once
    return true;
}

std::optional<bool> DesktopBridge::isNetworkConnected() {
    if (!has("isNetworkConnected")) return std::nullopt;
    return network_;
}

std::optional<bool> DesktopBridge::isLogin() {
    if (!has("isLogin")) return std::nullopt;
    return loggedIn_;
}

bool DesktopBridge::login() {
    if (!has("login")) return false;
    // Stored before the report, so that isLogin called while the result is handled already sees
    // it. A failed login also ends an earlier one.
    loggedIn_ = loginSuccess_;
    nativeSnsResult(1, loginSuccess_, 0);
    return true;
}

bool DesktopBridge::logout() {
    if (!has("logout")) return false;
    loggedIn_ = false;
    return true;
}

std::optional<PlatformBridge::Text> DesktopBridge::me() {
    if (!has("me")) return std::nullopt;
    return Text(profile_);
}

std::optional<PlatformBridge::Text> DesktopBridge::getConfig(int number) {
    if (!has("getConfig")) return std::nullopt;
    auto it = config_.find(number);
    // Two levels of empty: the outer one means the method is absent, the inner one that the number
    // has no text. By default 9 gives "1.0" and 2 gives an empty Text.
    if (it == config_.end()) return Text(std::nullopt);
    return Text(it->second);
}

std::optional<int> DesktopBridge::getRemoteConfigInt(const std::string& key) {
    if (!has("getRemoteConfigInt")) return std::nullopt;
    auto it = remoteInts_.find(key);
    // An unknown key gives 0, since the empty optional is kept for an absent method.
    return it == remoteInts_.end() ? 0 : it->second;
}

std::optional<bool> DesktopBridge::getRemoteConfigBoolean(const std::string& key) {
    if (!has("getRemoteConfigBoolean")) return std::nullopt;
    auto it = remoteBools_.find(key);
    return it == remoteBools_.end() ? false : it->second;
}

bool DesktopBridge::toast(const std::string& text) {
    if (!has("toast")) return false;
    ENG_LOGI("%s: toast: %s", kWho, text.c_str());
    return true;
}

bool DesktopBridge::rate() {
    if (!has("rate")) return false;
    ENG_LOGI("%s: rate", kWho);
    return true;
}

bool DesktopBridge::onQuit() {
    if (!has("onQuit")) return false;
    // Only a flag is set; nothing is shut down here, and quitRequested makes the wish readable.
    quitRequested_ = true;
    return true;
}

std::optional<bool> DesktopBridge::hasNative(const std::string&) {
    if (!has("hasNative")) return std::nullopt;
    return native_;
}

std::optional<bool> DesktopBridge::hasNotch() {
    if (!has("hasNotch")) return std::nullopt;
    return notch_;
}

bool DesktopBridge::PostEmail(const std::string& address, const std::string& text) {
    if (!has("PostEmail")) return false;
    ENG_LOGI("%s: mail to %s: %s", kWho, address.c_str(), text.c_str());
    return true;
}
