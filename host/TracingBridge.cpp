/*
 * Each call to the platform side goes on to an inner bridge, and its answer comes back unchanged
 * after one line of text has gone to a sink. The macro at the end writes the method bodies from
 * the shared call list: callText renders the name and arguments, and a report overload adds the
 * answer. The inner call has returned before its line is written, so lines that it causes itself
 * come first.
 */
#include "host/TracingBridge.h"

#include <type_traits>
#include <utility>

namespace {

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A line break becomes a backslash and an n, which keeps a call on one trace line.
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

std::string show(int v) {
    return std::to_string(v);
}
std::string show(const std::string& v) {
    return quote(v);
}

// "name(a, b)": texts quoted, numbers as they are.
template <typename... Args>
std::string callText(const char* name, const Args&... args) {
    std::string out = std::string(name) + "(";
    [[maybe_unused]] const char* sep = "";
    ((out += sep, out += show(args), sep = ", "), ...);
    return out + ")";
}

// An identifier of the player: its length only.
std::string showLength(const std::optional<PlatformBridge::Text>& v) {
    // Absent and null stay apart as words; a text of six bytes shows as <6 chars>.
    if (!v || !*v) return show(v);
    std::string shown = "<";
    shown += std::to_string((*v)->size());
    shown += " chars>";
    return shown;
}

}  // namespace

TracingBridge::TracingBridge(std::shared_ptr<PlatformBridge> inner, Sink sink)
    : inner_(std::move(inner)), sink_(std::move(sink)) {
    // The forwarding methods use inner_ without a check, so it must never be null.
    if (!inner_) inner_ = std::make_shared<PlatformBridge>();
}

// A call without an answer: the call, and whether the platform side had it.
PlatformBridge::Done TracingBridge::report(const std::string& call, Done present) {
    sink_(call + (present ? "" : " -> absent"));
    return present;
}

template <typename T>
T TracingBridge::report(const std::string& call, T result) {
    // App and user ids are identifiers of the player.
    if constexpr (std::is_same_v<T, Reply>) {
        // The match is on callText's output: if that form or the name changes, the ids appear in
        // full.
        if (call.compare(0, 10, "getConfig(") == 0) {
            sink_(call + " -> " + showLength(result));
            return result;
        }
    }
    sink_(call + " -> " + show(result));
    return result;
}

#define ZELMO_BRIDGE_TRACE(kind, name, params, args)                              \
    PlatformBridge::kind TracingBridge::name params {                             \
        return report(callText(#name ZELMO_BRIDGE_ARGS args), inner_->name args); \
    }
ZELMO_BRIDGE_CALLS(ZELMO_BRIDGE_TRACE)
#undef ZELMO_BRIDGE_TRACE
