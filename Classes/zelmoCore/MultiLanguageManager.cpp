/*
 * Keeps the list of language tags and the texts of one language at a time. Loading the index
 * settles which tags may be opened and, through its path, the folder their files are looked up in;
 * switching then reads one tag's file and swaps the text map. Both kinds of file are parsed into a
 * fresh object first, so a failed switch leaves the current texts and tag together. A failed index
 * load, in contrast, leaves no tags and no texts, because the old state is cleared beforehand.
 */
#include "zelmoCore/MultiLanguageManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "MultiLanguageManager";

// A tag names a folder.
constexpr std::size_t kMaxTag = 16;

struct LanguageIndex {
    std::vector<std::string> tags;
    std::string defaultTag;
};

bool parseIndex(std::string_view text, LanguageIndex& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, LanguageIndex& index, Problem& problem) {
        auto& tags = index.tags;
        if (const auto* list = getArray(doc, "tags", problem)) {
            for (const auto& v : list->GetArray()) {
                std::string tag = asString(v, problem, "tags");
                // The value returned for an element of the wrong type is not a real tag, so the
                // loop stops before using it.
                if (problem.any()) break;
                if (!isPlainName(tag, kMaxTag)) {
                    problem.set("tag \"" + tag + "\" is not a plain name");
                    break;
                }
                // A repeated tag is dropped without a problem and the first position counts: "EN",
                // "jp", "EN" gives "EN", "jp".
                if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
            }
        }
        // The default is optional: without it the tag stays empty and no language is loaded along
        // with the index.
        const std::string& def = index.defaultTag = getString(doc, "default", problem, false);
        if (!problem.any() && !def.empty() && std::find(tags.begin(), tags.end(), def) == tags.end())
            problem.set("default tag \"" + def + "\" is not listed");
    });
}

using Texts = std::map<std::string, std::string, std::less<>>;

bool parseTexts(std::string_view text, Texts& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, Texts& texts, Problem& problem) {
        const auto* obj = getObject(doc, "texts", problem);
        if (!obj) return;
        for (const auto& m : obj->GetObject()) {
            std::string value = asString(m.value, problem, "texts");
            if (problem.any()) return;
            // emplace keeps the first text when a key occurs twice in the file.
            texts.emplace(std::string(m.name.GetString(), m.name.GetStringLength()), std::move(value));
        }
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
    // The slash stays in the folder, so "i18n/list.bin" gives "i18n/" and textFileForTag can
    // append the tag directly; a path without a slash gives an empty folder.
    baseDir_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    if (!text || !loadIndex(*text, path)) return false;
    // The result is not checked: an index whose default texts cannot be read still counts as
    // loaded, with an empty text map and no current tag.
    if (!defaultTag_.empty()) changeLanguageByTag(defaultTag_);
    return true;
}

bool MultiLanguageManager::loadIndex(std::string_view text, const std::string& source) {
    clear();
    LanguageIndex index;
    if (!zelmo_json::parseOrLog(kWho, source, text, index, &parseIndex)) return false;
    tags_ = std::move(index.tags);
    defaultTag_ = std::move(index.defaultTag);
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
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadTexts(tag, *text, path);
}

bool MultiLanguageManager::loadTexts(const std::string& tag, std::string_view text,
                                     const std::string& source) {
    // The map is replaced only on success, and the tag is set after it, so the two stay in step.
    // The tag is not compared with the list here; changeLanguageByTag does that.
    if (!zelmo_json::parseOrLog(kWho, source, text, texts_, &parseTexts)) return false;
    currentTag_ = tag;
    return true;
}

std::string MultiLanguageManager::getString(const std::string& key, int /*interpretType*/,
                                            bool keyWhenMissing) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    return keyWhenMissing ? key : std::string();
}
