/*
 * Records the calls made to the bridge and replies from answers a test has set. The macro at the
 * end turns each entry of ZELMO_BRIDGE_CALLS into a method that joins its arguments into text and
 * passes them to the answer() overload for its result kind. That overload goes through record(),
 * which logs the call and tells whether the method is present, and then looks the answer up.
 */
#include "tools/lib/RecordingBridge.h"

bool RecordingBridge::isPresent(const std::string& method) const {
    auto it = present_.find(method);
    // An explicit entry wins over presentAll(), so absent() still hides a single method.
    if (it != present_.end()) return it->second;
    return allPresent_;
}

void RecordingBridge::answerBool(const std::string& method, bool value) {
    flags_[method] = value;
    present(method);
}
void RecordingBridge::answerRemoteInt(const std::string& key, int value) {
    // The map key has the same form as a recorded call, so the value answers this one argument;
    // another key gets 0.
    numbers_["getRemoteConfigInt(" + key + ")"] = value;
    present("getRemoteConfigInt");
}
void RecordingBridge::answerRemoteBool(const std::string& key, bool value) {
    flags_["getRemoteConfigBoolean(" + key + ")"] = value;
    present("getRemoteConfigBoolean");
}
void RecordingBridge::answerConfig(int number, std::optional<std::string> text) {
    texts_["getConfig(" + std::to_string(number) + ")"] = std::move(text);
    present("getConfig");
}
void RecordingBridge::answerMe(std::optional<std::string> text) {
    texts_["me"] = std::move(text);
    present("me");
}

int RecordingBridge::count(const std::string& method) const {
    // The bracket ends the name, so counting "get" does not count "getConfig(1)".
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

namespace {

template <typename Map>
auto findAnswer(const Map& answers, const std::string& method, const std::string& args) {
    // An answer for these exact arguments comes before one for the bare method name.
    auto it = answers.find(method + "(" + args + ")");
    return it != answers.end() ? it : answers.find(method);
}

std::string argText(int v) {
    return std::to_string(v);
}
std::string argText(const std::string& v) {
    return v;
}

// The arguments joined by commas, as recorded.
template <typename... Args>
std::string argsText(const Args&... args) {
    std::string out;
    // The separator is empty before the first argument: 1 and "a" give "1,a", and no arguments
    // give an empty text.
    [[maybe_unused]] const char* sep = "";
    ((out += sep, out += argText(args), sep = ","), ...);
    return out;
}

}  // namespace

PlatformBridge::Done RecordingBridge::answer(Done, const std::string& method, const std::string& args) {
    return record(method, args);
}

PlatformBridge::Flag RecordingBridge::answer(Flag, const std::string& method, const std::string& args) {
    if (!record(method, args)) return std::nullopt;
    auto it = findAnswer(flags_, method, args);
    return it == flags_.end() ? false : it->second;
}

PlatformBridge::Number RecordingBridge::answer(Number, const std::string& method, const std::string& args) {
    if (!record(method, args)) return std::nullopt;
    auto it = findAnswer(numbers_, method, args);
    return it == numbers_.end() ? 0 : it->second;
}

PlatformBridge::Reply RecordingBridge::answer(Reply, const std::string& method, const std::string& args) {
    if (!record(method, args)) return std::nullopt;
    auto it = findAnswer(texts_, method, args);
    // The wrapped null means the method exists but answered a null text; a bare nullopt, as above,
    // means it is absent.
    return it == texts_.end() ? Text(std::nullopt) : it->second;
}

// `args` arrives with its own brackets, so `argsText args` becomes a call; `kind{}` serves just to
// pick the overload.
#define ZELMO_BRIDGE_RECORD(kind, name, params, args)   \
    PlatformBridge::kind RecordingBridge::name params { \
        return answer(kind{}, #name, argsText args);    \
    }
ZELMO_BRIDGE_CALLS(ZELMO_BRIDGE_RECORD)
#undef ZELMO_BRIDGE_RECORD
