#pragma once
// A scriptable platform bridge for tests: every call out is recorded as "name(arg,...)", and
// each method answers what the test set, or is absent until the test gives it an answer.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "zelmoCore/PlatformBridge.h"

class RecordingBridge : public PlatformBridge {
public:
    // Calls in the order they came; a call to an absent method is recorded too.
    std::vector<std::string> calls;

    // Methods listed here exist; the rest are absent. presentAll() makes every one exist.
    void present(const std::string& method) { present_[method] = true; }
    void absent(const std::string& method) { present_[method] = false; }
    void presentAll() { allPresent_ = true; }
    bool isPresent(const std::string& method) const;

    // Answers of the queries (they also mark the method present).
    void answerBool(const std::string& method, bool value);
    void answerRemoteInt(const std::string& key, int value);
    void answerRemoteBool(const std::string& key, bool value);
    void answerConfig(int number, std::optional<std::string> text);
    void answerMe(std::optional<std::string> text);

    // Calls recorded under `method` (the "name(" prefix).
    int count(const std::string& method) const;
    std::string last() const { return calls.empty() ? std::string() : calls.back(); }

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
    bool record(const std::string& method, const std::string& args);
    std::optional<bool> boolAnswer(const std::string& method, const std::string& args);

    bool allPresent_ = false;
    std::map<std::string, bool> present_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> remoteInts_;
    std::map<std::string, bool> remoteBools_;
    std::map<int, std::optional<std::string>> configs_;
    std::optional<std::string> me_;
};
