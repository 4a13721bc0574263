#pragma once
// Shared reading rules of the framework's JSON data files: one parse with RapidJSON's
// iterative parser (no recursion, so deep nesting cannot exhaust the stack), then typed
// member reads that record the first mismatch. A reader that sees any mismatch logs one
// line and keeps nothing, so a damaged file reads as an empty one.
#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zelmo_json {

using Value = rapidjson::Value;

// Collects the first problem of a file; later problems are ignored.
class Problem {
public:
    void set(std::string what) {
        if (what_.empty()) what_ = std::move(what);
    }
    bool any() const { return !what_.empty(); }
    const std::string& what() const { return what_; }

private:
    std::string what_;
};

// The one JSON parse of the game, its tools and the host. The whole text must be one document
// (nothing but whitespace after it), at most kMaxTextSize bytes and kMaxDepth levels of arrays
// and objects; RapidJSON's iterative parser keeps deep nesting off the stack, so the depth
// limit lies far past any real file and only bounds the parser's own work. False, with `why`
// "not JSON at byte <offset>: <reason>" and `doc` null, otherwise. The root may be of any type.
constexpr std::size_t kMaxTextSize = std::size_t{64} << 20;
constexpr int kMaxDepth = 1 << 17;
bool parseText(rapidjson::Document& doc, std::string_view text, std::string& why);

// parseText; false (with the reason in `problem`) when it is not JSON or its root is not an
// object.
bool parse(rapidjson::Document& doc, std::string_view text, Problem& problem);

// Reads a packaged file as text through the engine's file utilities; false when missing.
bool readFile(const std::string& path, std::string& out);

// Writes "<who>: <source>: <what>" to the log as an error.
void logProblem(const char* who, const std::string& source, const std::string& what);

// The text of a packaged file; nothing (with "file not found" logged) when it is missing.
std::optional<std::string> readFileOrLog(const char* who, const std::string& path);

// Parses `text` and hands its root object to `read`. False, with the first problem in `why`,
// when the text is not a JSON object or `read` recorded a problem; `why` is untouched otherwise.
bool readDocument(std::string_view text, std::string& why,
                  const std::function<void(const Value& root, Problem& problem)>& read);

// readDocument into a fresh T that replaces `out` only when the whole file read cleanly.
template <typename T, typename Read>
bool readInto(std::string_view text, T& out, std::string& why, Read&& read) {
    T data{};
    if (!readDocument(text, why, [&](const Value& root, Problem& problem) { read(root, data, problem); }))
        return false;
    out = std::move(data);
    return true;
}

// Runs a reader's parse on `text`; on failure logs its reason against `source`.
template <typename T>
bool parseOrLog(const char* who, const std::string& source, std::string_view text, T& out,
                bool (*parse)(std::string_view, T&, std::string&)) {
    std::string why;
    if (parse(text, out, why)) return true;
    logProblem(who, source, why);
    return false;
}

// Typed reads of an object member. A missing member gives `fallback` when `required` is
// false; a member of another type, or a missing required one, records a problem.
int getInt(const Value& obj, const char* key, Problem& problem, bool required = true, int fallback = 0);
float getFloat(const Value& obj, const char* key, Problem& problem, bool required = true,
               float fallback = 0.f);
bool getBool(const Value& obj, const char* key, Problem& problem, bool required = true,
             bool fallback = false);
std::string getString(const Value& obj, const char* key, Problem& problem, bool required = true,
                      const std::string& fallback = {});
// The member as an array or object; null (and a problem when required) otherwise.
const Value* getArray(const Value& obj, const char* key, Problem& problem, bool required = true);
const Value* getObject(const Value& obj, const char* key, Problem& problem, bool required = true);

// Value conversions with the same rules, for array elements.
int asInt(const Value& v, Problem& problem, const char* what);
float asFloat(const Value& v, Problem& problem, const char* what);
std::string asString(const Value& v, Problem& problem, const char* what);

// An object member name that must be a decimal int key ("12", "-3").
bool parseIntKey(std::string_view name, int& out);

// A name that fills a path: 1 to `maxSize` letters, digits, '-' and '_', so it can never
// leave its folder.
bool isPlainName(std::string_view name, std::size_t maxSize);

}  // namespace zelmo_json
