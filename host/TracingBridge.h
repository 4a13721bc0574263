#pragma once
// A bridge that hands every call to the real one (the desktop bridge) and reports it, with its
// answer, to the host's trace. The ids that getConfig answers are shown by length only.
#include <functional>
#include <memory>
#include <string>

#include "zelmoCore/PlatformBridge.h"

class TracingBridge : public PlatformBridge {
public:
    using Sink = std::function<void(const std::string& line)>;

    TracingBridge(std::shared_ptr<PlatformBridge> inner, Sink sink);

    bool pay(int billId) override;
    bool trackEvent(const std::string& name, const std::string& params) override;
    std::optional<bool> hasRewardAd(const std::string& tag) override;
    bool showRewardAd(const std::string& tag, int requestNumber) override;
    bool showFullAd(const std::string& tag) override;
    std::optional<bool> isNetworkConnected() override;
    std::optional<bool> isLogin() override;
    bool login() override;
    bool logout() override;
    std::optional<Text> me() override;
    std::optional<Text> getConfig(int number) override;
    std::optional<int> getRemoteConfigInt(const std::string& key) override;
    std::optional<bool> getRemoteConfigBoolean(const std::string& key) override;
    bool toast(const std::string& text) override;
    bool rate() override;
    bool onQuit() override;
    std::optional<bool> hasNative(const std::string& tag) override;
    std::optional<bool> hasNotch() override;
    bool PostEmail(const std::string& address, const std::string& text) override;

private:
    bool done(const std::string& call, bool present);
    template <typename T>
    T answer(const std::string& call, T result);

    std::shared_ptr<PlatformBridge> inner_;
    Sink sink_;
};
