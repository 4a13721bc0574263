#pragma once
// The desktop platform side: a bridge whose answers come from a settings file (JSON), so the
// host can play through payments, videos, ads and social login without a phone. The platform
// side's reports (payment results, video results, ad closed, login results) are sent back
// through the bridge's native entries, like a real platform would.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "zelmoCore/PlatformBridge.h"

class DesktopBridge : public PlatformBridge {
public:
    // Every method answers its default (see the settings example); none is absent.
    DesktopBridge() = default;

    // Reads the settings; a missing or damaged file leaves the defaults and answers false, with
    // "<source>: <what was wrong>" in settingsProblem() for the caller to report.
    bool loadSettingsFile(const std::string& path);
    bool loadSettings(std::string_view text, const std::string& source);
    const std::string& settingsProblem() const { return problem_; }

#define ZELMO_BRIDGE_OVERRIDE(kind, name, params, args) kind name params override;
    ZELMO_BRIDGE_CALLS(ZELMO_BRIDGE_OVERRIDE)
#undef ZELMO_BRIDGE_OVERRIDE

    bool quitRequested() const {
        return quitRequested_;
    }

private:
    bool has(const char* method) const {
        return absent_.count(method) == 0;
    }

    std::set<std::string> absent_;
    std::string problem_;
    std::map<int, std::string> config_{{1, "desktop"}, {9, "1.0"}, {11, "desktop-user"}};
    std::map<std::string, int> remoteInts_;
    std::map<std::string, bool> remoteBools_{{"show_normalAD", true}};
    bool network_ = true;
    bool rewardAd_ = true;
    bool rewardSuccess_ = true;
    int payResult_ = 0;  // reported for every payment; -1 reports nothing
    bool loginSuccess_ = true;
    bool loggedIn_ = false;
    std::string profile_ = "{\"name\":\"Desktop Pilot\",\"id\":\"0\",\"picture\":\"\"}";
    bool notch_ = false;
    bool native_ = false;
    bool quitRequested_ = false;
};
