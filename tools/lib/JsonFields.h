#pragma once
// Field readers for the JSON sources of the content packer: each reads one optional member of
// an object, checks its type and range, and keeps the first problem with where it was found.
#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelmoCore/JsonData.h"

namespace tools {

// Parses a whole source; false with the offset and reason of a syntax error.
inline bool parseJson(const std::string& json, rapidjson::Document& doc, std::string& error) {
    return zelmo_json::parseText(doc, json, error);
}

// Names a source may write in place of a number.
using Names = std::vector<std::pair<const char*, int>>;

// Reads fields of one JSON object, remembering the first problem.
class Fields {
public:
    Fields(const rapidjson::Value& object, std::string where, std::string& error)
        : obj_(object), where_(std::move(where)), error_(error) {}

    const rapidjson::Value* find(const char* key) const {
        auto it = obj_.FindMember(key);
        return it == obj_.MemberEnd() ? nullptr : &it->value;
    }
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = where_ + ": " + why;
        return false;
    }
    bool ok() const { return error_.empty(); }

    // An integer that fits [lo, hi].
    void integer(const char* key, int& out, int lo = -32768, int hi = 32767) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        if (!v->IsInt() || v->GetInt() < lo || v->GetInt() > hi) {
            fail(std::string("\"") + key + "\" must be an integer from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
            return;
        }
        out = v->GetInt();
    }
    void text(const char* key, std::string& out) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        if (!v->IsString() || v->GetStringLength() > 32767) {
            fail(std::string("\"") + key + "\" must be a text");
            return;
        }
        out = v->GetString();
    }
    // A text, or a number written as its shortest decimal text.
    void number(const char* key, std::string& out) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        if (v->IsString()) return text(key, out);
        if (!v->IsNumber()) {
            fail(std::string("\"") + key + "\" must be a number");
            return;
        }
        char buf[32];
        if (v->IsInt())
            std::snprintf(buf, sizeof buf, "%d", v->GetInt());
        else
            std::snprintf(buf, sizeof buf, "%.9g", v->GetDouble());
        out = buf;
    }
    // A speed in units per frame, stored in tenths.
    void tenths(const char* key, int& out) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        const double tenths = v->IsNumber() ? std::round(v->GetDouble() * 10.0) : 1e9;
        if (tenths < -32768 || tenths > 32767) {
            fail(std::string("\"") + key + "\" must be a speed from -3276.8 to 3276.7");
            return;
        }
        out = static_cast<int>(tenths);
    }
    void flag(const char* key, std::string& out) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        if (!v->IsBool()) {
            fail(std::string("\"") + key + "\" must be true or false");
            return;
        }
        out = v->GetBool() ? "true" : "false";
    }
    // One name of `names`, or a bare number.
    void name(const char* key, const Names& names, int& out) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        if (!lookup(*v, names, out)) fail(std::string("\"") + key + "\" has an unknown name");
    }
    // A list of names whose values are or-ed together (bit numbers when `bits`).
    void nameSet(const char* key, const Names& names, bool bits, int& out) {
        const rapidjson::Value* v = find(key);
        if (!v) return;
        if (!v->IsArray()) {
            fail(std::string("\"") + key + "\" must be a list of names");
            return;
        }
        out = 0;
        for (const auto& item : v->GetArray()) {
            int value = 0;
            if (!item.IsString() || !lookup(item, names, value)) {
                fail(std::string("\"") + key + "\" has an unknown name");
                return;
            }
            out |= bits ? 1 << value : value;
        }
    }

private:
    static bool lookup(const rapidjson::Value& v, const Names& names, int& out) {
        if (v.IsInt()) {
            out = v.GetInt();
            return true;
        }
        if (!v.IsString()) return false;
        for (const auto& [n, value] : names)
            if (v.GetString() == std::string_view(n)) {
                out = value;
                return true;
            }
        return false;
    }

    const rapidjson::Value& obj_;
    std::string where_;
    std::string& error_;
};

}  // namespace tools
