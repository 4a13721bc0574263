#include "zelmoCore/JsonData.h"

#include <rapidjson/error/en.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace zelmo_json {

bool parse(rapidjson::Document& doc, std::string_view text, Problem& problem) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        problem.set(std::string("not JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    if (!doc.IsObject()) {
        problem.set("the top level is not an object");
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& out) {
    auto* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    out = files->getStringFromFile(path);
    return true;
}

void logProblem(const char* who, const std::string& source, const std::string& what) {
    ENG_LOGE("%s: %s: %s", who, source.c_str(), what.c_str());
}

namespace {
const Value* member(const Value& obj, const char* key) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}
void missing(Problem& problem, const char* key) {
    problem.set(std::string("missing \"") + key + "\"");
}
}  // namespace

int asInt(const Value& v, Problem& problem, const char* what) {
    if (v.IsInt()) return v.GetInt();
    problem.set(std::string("\"") + what + "\" is not a 32-bit integer");
    return 0;
}

float asFloat(const Value& v, Problem& problem, const char* what) {
    if (v.IsNumber()) {
        const double d = v.GetDouble();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            return static_cast<float>(d);
    }
    problem.set(std::string("\"") + what + "\" is not a number");
    return 0.f;
}

std::string asString(const Value& v, Problem& problem, const char* what) {
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    problem.set(std::string("\"") + what + "\" is not a text");
    return {};
}

int getInt(const Value& obj, const char* key, Problem& problem, bool required, int fallback) {
    const Value* v = member(obj, key);
    if (!v) {
        if (required) missing(problem, key);
        return fallback;
    }
    return asInt(*v, problem, key);
}

float getFloat(const Value& obj, const char* key, Problem& problem, bool required, float fallback) {
    const Value* v = member(obj, key);
    if (!v) {
        if (required) missing(problem, key);
        return fallback;
    }
    return asFloat(*v, problem, key);
}

bool getBool(const Value& obj, const char* key, Problem& problem, bool required, bool fallback) {
    const Value* v = member(obj, key);
    if (!v) {
        if (required) missing(problem, key);
        return fallback;
    }
    if (v->IsBool()) return v->GetBool();
    problem.set(std::string("\"") + key + "\" is not true or false");
    return fallback;
}

std::string getString(const Value& obj, const char* key, Problem& problem, bool required,
                      const std::string& fallback) {
    const Value* v = member(obj, key);
    if (!v) {
        if (required) missing(problem, key);
        return fallback;
    }
    return asString(*v, problem, key);
}

const Value* getArray(const Value& obj, const char* key, Problem& problem, bool required) {
    const Value* v = member(obj, key);
    if (!v) {
        if (required) missing(problem, key);
        return nullptr;
    }
    if (!v->IsArray()) {
        problem.set(std::string("\"") + key + "\" is not a list");
        return nullptr;
    }
    return v;
}

const Value* getObject(const Value& obj, const char* key, Problem& problem, bool required) {
    const Value* v = member(obj, key);
    if (!v) {
        if (required) missing(problem, key);
        return nullptr;
    }
    if (!v->IsObject()) {
        problem.set(std::string("\"") + key + "\" is not an object");
        return nullptr;
    }
    return v;
}

bool parseIntKey(std::string_view name, int& out) {
    if (name.empty()) return false;
    const char* first = name.data();
    const char* last = first + name.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

}  // namespace zelmo_json
