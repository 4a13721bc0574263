/*
 * Turns JSON text into a RapidJSON document under size and depth limits and reads typed members
 * out of it. parseText checks the syntax, parse adds the demand for an object at the top, and
 * readDocument lends the root to a caller's reader. The member getters report through a Problem
 * passed along by the caller, so a reader can fetch many fields and have the outcome tested once
 * at the end.
 */
#include "zelmoCore/JsonData.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace zelmo_json {

namespace {

// Builds the document as RapidJSON's own parse would, refusing to open a level past kMaxDepth.
class DepthLimited {
public:
    explicit DepthLimited(rapidjson::Document& doc) : doc_(doc) {}
    // A refused opening stops the parse before any closing event, so depth_ stays one past the
    // limit and tells this failure from the others.
    bool tooDeep() const { return depth_ > kMaxDepth; }

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(int64_t i) { return doc_.Int64(i); }
    bool Uint64(uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    // Counts before testing, so level kMaxDepth still opens and the next does not; answering false
    // makes the reader stop with an error.
    bool StartObject() { return ++depth_ <= kMaxDepth && doc_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        // Lowered on closing, so depth_ is the current nesting and not a total: [[],[]] peaks at
        // 2.
        --depth_;
        return doc_.EndObject(n);
    }
    bool StartArray() { return ++depth_ <= kMaxDepth && doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth_;
        return doc_.EndArray(n);
    }

private:
    rapidjson::Document& doc_;
    int depth_ = 0;
};

}  // namespace

bool parseText(rapidjson::Document& doc, std::string_view text, std::string& why) {
    // Cleared first, so the size refusal below does not leave a document from an earlier parse in
    // place.
    doc.SetNull();
    if (text.size() > kMaxTextSize) {
        why = "not JSON at byte 0: longer than " + std::to_string(kMaxTextSize) + " bytes";
        return false;
    }
    // A string_view need not end in a NUL, so the stream is bounded by size; the encoded wrapper
    // steps over a UTF-8 byte order mark.
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
    rapidjson::Reader reader;
    bool tooDeep = false;
    // Without kParseStopWhenDoneFlag, bytes after the document are an error.
    auto generate = [&](rapidjson::Document& target) {
        DepthLimited handler(target);
        // The iterative parser keeps its nesting state on its own heap stack, not the call stack.
        const bool ok = !reader.Parse<rapidjson::kParseIterativeFlag>(in, handler).IsError();
        tooDeep = handler.tooDeep();
        return ok;
    };
    // Populate takes the finished root only when generate answers true, so a failed parse leaves
    // no partial tree.
    doc.Populate(generate);
    std::string reason;
    size_t at = reader.GetErrorOffset();
    // Tested first, because a refused level also sets a parse error, whose general wording would
    // hide the real reason.
    if (tooDeep) {
        reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } else if (reader.HasParseError()) {
        reason = rapidjson::GetParseError_En(reader.GetParseErrorCode());
    } else if (in.Tell() != text.size()) {
        // The parser takes a NUL byte for the end of the text.
        at = in.Tell();
        // For "{}" followed by a NUL and three more bytes, Tell is 2 and the size 6, so the error
        // is placed at byte 2.
        reason = rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular);
    } else {
        return true;
    }
    // Matters for the NUL case, where the parse itself succeeded and doc already holds a tree.
    doc.SetNull();
    why = "not JSON at byte " + std::to_string(at) + ": " + reason;
    return false;
}

// When the top level is not an object, doc keeps the parsed value, so go by the result and not by
// doc.
bool parse(rapidjson::Document& doc, std::string_view text, Problem& problem) {
    std::string why;
    if (!parseText(doc, text, why)) {
        problem.set(why);
        return false;
    }
    if (!doc.IsObject()) {
        problem.set("the top level is not an object");
        return false;
    }
    return true;
}

// Through the hooked text read alone: a packaged file may ship only as its enciphered twin,
// which an existence test of the plain path would not see. An empty answer counts as missing.
bool readFile(const std::string& path, std::string& out) {
    out = eng::FileUtils::getInstance()->getStringFromFile(path);
    return !out.empty();
}

void logProblem(const char* who, const std::string& source, const std::string& what) {
    ENG_LOGE("%s: %s: %s", who, source.c_str(), what.c_str());
}

std::optional<std::string> readFileOrLog(const char* who, const std::string& path) {
    std::string text;
    if (readFile(path, text)) return text;
    logProblem(who, path, "file not found");
    return std::nullopt;
}

// read runs only after a good parse, and a problem it sets fails the call as a syntax error does.
// The document ends with this call, so read must copy what it wants to keep.
bool readDocument(std::string_view text, std::string& why,
                  const std::function<void(const Value& root, Problem& problem)>& read) {
    Problem problem;
    rapidjson::Document doc;
    if (parse(doc, text, problem)) read(doc, problem);
    if (!problem.any()) return true;
    why = problem.what();
    return false;
}

namespace {
// The member `key` of `obj`; null, with a problem when `required`, when there is none.
const Value* member(const Value& obj, const char* key, Problem& problem, bool required) {
    // FindMember needs an object, so anything else is treated as having no such member. A member
    // holding null does count as present, and the getters then report its type.
    if (obj.IsObject()) {
        auto it = obj.FindMember(key);
        if (it != obj.MemberEnd()) return &it->value;
    }
    if (required) problem.set(std::string("missing \"") + key + "\"");
    return nullptr;
}

// The member as `kind` when `is` holds; null, with a problem, otherwise.
const Value* memberOf(const Value& obj, const char* key, Problem& problem, bool required,
                      bool (Value::*is)() const, const char* kind) {
    const Value* v = member(obj, key, problem, required);
    // An absent member was already dealt with in member and passes on as null. A present one of
    // the wrong kind is a problem even when optional.
    if (!v || (v->*is)()) return v;
    problem.set(std::string("\"") + key + "\" is not " + kind);
    return nullptr;
}
}  // namespace

int asInt(const Value& v, Problem& problem, const char* what) {
    // Holds only for whole numbers in int range written without a fraction: 3 passes, 3.0 and
    // 3000000000 do not.
    if (v.IsInt()) return v.GetInt();
    problem.set(std::string("\"") + what + "\" is not a 32-bit integer");
    return 0;
}

float asFloat(const Value& v, Problem& problem, const char* what) {
    if (v.IsNumber()) {
        const double d = v.GetDouble();
        // The range is tested before the cast, since converting a double beyond float's range is
        // undefined; 1e39 is refused.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            return static_cast<float>(d);
    }
    problem.set(std::string("\"") + what + "\" is not a number");
    return 0.f;
}

std::string asString(const Value& v, Problem& problem, const char* what) {
    // The length is passed along because a JSON text may hold an escaped NUL, where a plain C
    // string would end.
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    problem.set(std::string("\"") + what + "\" is not a text");
    return {};
}

// The fallback serves an absent member only; a present one that is no int gives 0 and a problem.
int getInt(const Value& obj, const char* key, Problem& problem, bool required, int fallback) {
    const Value* v = member(obj, key, problem, required);
    return v ? asInt(*v, problem, key) : fallback;
}

float getFloat(const Value& obj, const char* key, Problem& problem, bool required, float fallback) {
    const Value* v = member(obj, key, problem, required);
    return v ? asFloat(*v, problem, key) : fallback;
}

// Unlike getInt, a member of the wrong kind gives the fallback here, along with the problem.
bool getBool(const Value& obj, const char* key, Problem& problem, bool required, bool fallback) {
    const Value* v = memberOf(obj, key, problem, required, &Value::IsBool, "true or false");
    return v ? v->GetBool() : fallback;
}

std::string getString(const Value& obj, const char* key, Problem& problem, bool required,
                      const std::string& fallback) {
    const Value* v = member(obj, key, problem, required);
    return v ? asString(*v, problem, key) : fallback;
}

// The pointer leads into the document and is good only while that lives unchanged. Null may just
// mean an optional list is absent.
const Value* getArray(const Value& obj, const char* key, Problem& problem, bool required) {
    return memberOf(obj, key, problem, required, &Value::IsArray, "a list");
}

const Value* getObject(const Value& obj, const char* key, Problem& problem, bool required) {
    return memberOf(obj, key, problem, required, &Value::IsObject, "an object");
}

bool parseIntKey(std::string_view name, int& out) {
    if (name.empty()) return false;
    const char* first = name.data();
    const char* last = first + name.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole name must be used up: "12" and "-3" pass, "+5" and "12a" do not, though "12a" has
    // already set out to 12.
    return ec == std::errc() && ptr == last;
}

// A name of exactly maxSize bytes passes. Plain ASCII ranges keep the locale out of it; "a_1"
// passes, while "../a" fails on its dots and slash.
bool isPlainName(std::string_view name, std::size_t maxSize) {
    if (name.empty() || name.size() > maxSize) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

}  // namespace zelmo_json
