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

}  // namespace

std::string FileUtilsExtendAndroid::findTwin(const std::string& filename) const {
    const std::string full = fullPathForFilename(filename + MetaTwinFile::kSuffix);
    if (full.empty()) return {};
    std::error_code ec;
    const std::string resolved = fs::absolute(fs::path(full), ec).lexically_normal().string();
    if (ec) return {};
    const std::string writable = folderKey(getWritablePath());
    if (isInside(resolved, writable)) return {};
    for (const auto& dir : getSearchPaths()) {
        const std::string key = folderKey(dir);
        // A search path inside the writable folder is not packaged data.
        if (isInside(key, writable)) continue;
        if (isInside(resolved, key)) return full;
    }
    return {};
}

std::string FileUtilsExtendAndroid::getStringFromFile(const std::string& filename) {
    const std::string twin = findTwin(filename);
    if (!twin.empty()) return FileEncryptManager::getUnencryptString(twin);
    return eng::FileUtils::getStringFromFile(filename);
}

eng::Data FileUtilsExtendAndroid::getDataFromFile(const std::string& filename) {
    const std::string twin = findTwin(filename);
    if (!twin.empty()) return FileEncryptManager::getUnencryptData(twin);
    return eng::FileUtils::getDataFromFile(filename);
}
