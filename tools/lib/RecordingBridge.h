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

#define ZELMO_BRIDGE_OVERRIDE(kind, name, params, args) kind name params override;
    ZELMO_BRIDGE_CALLS(ZELMO_BRIDGE_OVERRIDE)
#undef ZELMO_BRIDGE_OVERRIDE

private:
    // Records "method(args)"; answers whether the method is present.
    bool record(const std::string& method, const std::string& args);
    // The answer set for "method(args)", else for the method, else false, 0 or a null text;
    // absent when the method is.
    Done answer(Done, const std::string& method, const std::string& args);
    Flag answer(Flag, const std::string& method, const std::string& args);
    Number answer(Number, const std::string& method, const std::string& args);
    Reply answer(Reply, const std::string& method, const std::string& args);

    bool allPresent_ = false;
    std::map<std::string, bool> present_;
    // Keyed by "method" or "method(args)".
    std::map<std::string, bool> flags_;
    std::map<std::string, int> numbers_;
    std::map<std::string, std::optional<std::string>> texts_;
};
