#include "zelmoCore/MultiLanguageManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "MultiLanguageManager";

// A tag names a folder: keep it to letters, digits, '-' and '_'.
bool plainTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 16) return false;
    return std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}
}  // namespace

void MultiLanguageManager::clear() {
    tags_.clear();
    defaultTag_.clear();
    currentTag_.clear();
    texts_.clear();
}

bool MultiLanguageManager::initWithFile(const std::string& path) {
    clear();
    const auto slash = path.find_last_of('/');
    baseDir_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        zelmo_json::logProblem(kWho, path, "file not found");
        return false;
    }
    if (!loadIndex(text, path)) return false;
    if (!defaultTag_.empty()) changeLanguageByTag(defaultTag_);
    return true;
}

bool MultiLanguageManager::loadIndex(std::string_view text, const std::string& source) {
    clear();
    zelmo_json::Problem problem;
    rapidjson::Document doc;
    std::vector<std::string> tags;
    std::string def;
    if (zelmo_json::parse(doc, text, problem)) {
        if (const auto* list = zelmo_json::getArray(doc, "tags", problem)) {
            for (const auto& v : list->GetArray()) {
                std::string tag = zelmo_json::asString(v, problem, "tags");
                if (problem.any()) break;
                if (!plainTag(tag)) {
                    problem.set("tag \"" + tag + "\" is not a plain name");
                    break;
                }
                if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
            }
        }
        def = zelmo_json::getString(doc, "default", problem, false);
        if (!problem.any() && !def.empty() && std::find(tags.begin(), tags.end(), def) == tags.end())
            problem.set("default tag \"" + def + "\" is not listed");
    }
    if (problem.any()) {
        zelmo_json::logProblem(kWho, source, problem.what());
        return false;
    }
    tags_ = std::move(tags);
    defaultTag_ = std::move(def);
    return true;
}

bool MultiLanguageManager::isKnownTag(const std::string& tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

std::string MultiLanguageManager::textFileForTag(const std::string& tag) const {
    return baseDir_ + tag + "/data.bin";
}

bool MultiLanguageManager::changeLanguageByTag(const std::string& tag) {
    if (!isKnownTag(tag)) {
        ENG_LOGW("%s: unknown language tag \"%s\"; keeping \"%s\"", kWho, tag.c_str(), currentTag_.c_str());
        return false;
    }
    const std::string path = textFileForTag(tag);
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        zelmo_json::logProblem(kWho, path, "file not found");
        return false;
    }
    return loadTexts(tag, text, path);
}

bool MultiLanguageManager::loadTexts(const std::string& tag, std::string_view text,
                                     const std::string& source) {
    zelmo_json::Problem problem;
    rapidjson::Document doc;
    std::map<std::string, std::string, std::less<>> texts;
    if (zelmo_json::parse(doc, text, problem)) {
        if (const auto* obj = zelmo_json::getObject(doc, "texts", problem)) {
            for (const auto& m : obj->GetObject()) {
                std::string value = zelmo_json::asString(m.value, problem, "texts");
                if (problem.any()) break;
                texts.emplace(std::string(m.name.GetString(), m.name.GetStringLength()), std::move(value));
            }
        }
    }
    if (problem.any()) {
        zelmo_json::logProblem(kWho, source, problem.what());
        return false;
    }
    texts_ = std::move(texts);
    currentTag_ = tag;
    return true;
}

std::string MultiLanguageManager::getString(const std::string& key, int /*interpretType*/,
                                            bool keyWhenMissing) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    return keyWhenMissing ? key : std::string();
}
