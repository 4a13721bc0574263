#include "data/FileUtilsExtendAndroid.h"

#include <filesystem>

#include "data/FileEncryptManager.h"
#include "data/MetaTwinFile.h"

namespace {

namespace fs = std::filesystem;

// Absolute, normalised, with a trailing '/', so a prefix test means "inside this folder".
std::string folderKey(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) return {};
    std::string s = p.lexically_normal().string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

bool isInside(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}


bool hasParentSegment(const std::string& name) {
    for (const auto& part : fs::path(name))
        if (part == "..") return true;
    return false;
}

}  // namespace

std::string FileUtilsExtendAndroid::findTwin(const std::string& filename) const {
    // The plain read refuses such names with its own log line.
    if (filename.empty() || hasParentSegment(filename)) return {};
    const std::string twinName = filename + MetaTwinFile::kSuffix;
    const std::string writable = folderKey(getWritablePath());
    if (isAbsolutePath(filename)) {
        const std::string full = fullPathForFilename(twinName);
        if (full.empty() || isInside(folderKey(full), writable)) return {};
        for (const auto& dir : getSearchPaths()) {
            const std::string key = folderKey(dir);
            if (!isInside(key, writable) && isInside(full, key)) return full;
        }
        return {};
    }
    // Probe the packaged folders in search order, skipping any inside the writable folder, so a
    // file written at run time can never shadow a packaged twin.
    for (const auto& dir : getSearchPaths()) {
        const std::string key = folderKey(dir);
        if (key.empty() || isInside(key, writable)) continue;
        const std::string full = fullPathForFilename(key + twinName);
        if (!full.empty()) return full;
    }
    return {};
}

std::string FileUtilsExtendAndroid::getStringFromFile(const std::string& filename) {
    const std::string twin = findTwin(filename);
    if (!twin.empty()) return FileEncryptManager::getUnencryptString(twin, key_);
    return eng::FileUtils::getStringFromFile(filename);
}

eng::Data FileUtilsExtendAndroid::getDataFromFile(const std::string& filename) {
    const std::string twin = findTwin(filename);
    if (!twin.empty()) return FileEncryptManager::getUnencryptData(twin, key_);
    return eng::FileUtils::getDataFromFile(filename);
}
