/*
 * Reads a JSON object of path arrays into one list per loader kind and later feeds those lists to
 * a FrameLoader. The file variant only fetches the text; parsing and filling happen in the text
 * variant. The index into lists_ is the loader kind itself, which the lookups and the hand-over
 * rely on.
 */
#include "shell/ResourceManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "shell/FrameLoader.h"
#include "zelmoCore/JsonData.h"

namespace {

// Ties a member name of the file to the loader kind whose list takes its paths.
struct Member {
    const char* name;
    kFrameLoaderType kind;
};

// In the order the file's members are read; the loader's order is by kind.
constexpr Member kMembers[] = {
    {"music", FrameLoader::kMusic}, {"skeleton", FrameLoader::kSkeleton}, {"plist", FrameLoader::kParticle},
    {"jpg", FrameLoader::kJpg},     {"png", FrameLoader::kPng},
};

}  // namespace

// Gives kinds 0 to 10 a valid index. Repeated calls leave paths already listed untouched, so a
// second config adds to the first.
void ResourceManager::ensureLists() {
    lists_.resize(FrameLoader::kKindCount);
}

bool ResourceManager::loadResourceConfig(const std::string& path) {
    ensureLists();
    // The text read alone decides: an enciphered twin may ship without the plain file.
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        ENG_LOGW("ResourceManager: %s: missing or empty, nothing to preload", path.c_str());
        return false;
    }
    return loadResourceConfigText(text, path);
}

bool ResourceManager::loadResourceConfigText(std::string_view text, const std::string& source) {
    ensureLists();
    rapidjson::Document doc;
    std::string why;
    // A text that parses but has an array or a number at its root leaves why empty, which the log
    // reports as "wrong type".
    if (!zelmo_json::parseText(doc, text, why) || !doc.IsObject()) {
        ENG_LOGE("ResourceManager: %s: not a JSON object (%s), nothing to preload", source.c_str(),
                 why.empty() ? "wrong type" : why.c_str());
        return false;
    }
    size_t skipped = 0;
    const rapidjson::Value& root = doc;
    for (const Member& m : kMembers) {
        const auto it = root.FindMember(m.name);
        if (it == root.MemberEnd() || !it->value.IsArray()) continue;
        auto& list = lists_[static_cast<size_t>(m.kind)];
        for (const auto& item : it->value.GetArray()) {
            if (item.IsString())
                list.emplace_back(item.GetString(), item.GetStringLength());
            else
                ++skipped;
        }
    }
    if (skipped)
        ENG_LOGW("ResourceManager: %s: %zu entries that are not paths skipped", source.c_str(), skipped);
    // The count covers the lists as a whole, so it includes paths from earlier loads.
    ENG_LOGI("ResourceManager: %s: %zu resources to preload", source.c_str(), getResourceCount());
    return true;
}

void ResourceManager::initFrameLoader(FrameLoader* loader) const {
    if (!loader) return;
    // The outer index doubles as the kind, so particles (1) come first, then music (4), png (7),
    // jpg (8) and skeletons (10).
    for (size_t kind = 0; kind < lists_.size(); ++kind)
        for (const auto& path : lists_[kind]) loader->add(path, static_cast<kFrameLoaderType>(kind));
}

const std::vector<std::string>& ResourceManager::getList(int kind) const {
    // The result is a reference, so an out-of-range kind needs an empty list that outlives the
    // call.
    static const std::vector<std::string> none;
    if (kind < 0 || kind >= static_cast<int>(lists_.size())) return none;
    return lists_[static_cast<size_t>(kind)];
}

const std::vector<std::string>& ResourceManager::getResources(const std::string& member) const {
    for (const Member& m : kMembers)
        if (member == m.name) return getList(m.kind);
    // Kind -1 is out of range on purpose: an unknown name gets the shared empty list.
    return getList(-1);
}

size_t ResourceManager::getResourceCount() const {
    size_t n = 0;
    for (const auto& list : lists_) n += list.size();
    return n;
}

void ResourceManager::clear() {
    lists_.clear();
    ensureLists();
}
