/*
 * Installs a file-access object that swaps packaged files for their deciphered twins, and does the
 * deciphering for it. The key read at construction goes to that object, which passes it back into
 * the static functions here on each read of a twin.
 */
#include "data/FileEncryptManager.h"

#include <vector>

#include "data/FileUtilsExtendAndroid.h"
#include "data/MetaTwinFile.h"
#include "engine/base/Log.h"

FileEncryptManager::FileEncryptManager() : m_key(MetaTwinFile::keyFromSetting()) {}

void FileEncryptManager::active() {
    if (m_active) return;
    // Set before the attempt, so a failed start is not repeated.
    m_active = true;
    auto* hooked = new FileUtilsExtendAndroid(m_key);
    if (!hooked->init()) {
        ENG_LOGE("FileEncryptManager: the hooked file access failed to start; packaged files are read plain");
        delete hooked;
        return;
    }
    // Reached only after init succeeds; until then the object is still ours to delete.
    eng::FileUtils::setInstance(hooked);
}

namespace {

bool decipherTwin(const std::string& twinPath, const std::string& key, std::vector<unsigned char>& plain) {
    // The raw read bypasses the hook, which would otherwise look for a twin of the twin.
    const eng::Data twin = eng::FileUtils::getInstance()->getRawDataFromFile(twinPath);
    std::string error;
    if (!MetaTwinFile::decipher(twin.getBytes(), twin.getSize(), key, plain, error)) {
        ENG_LOGE("FileEncryptManager: cannot read the twin \"%s\": %s", twinPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string FileEncryptManager::getUnencryptString(const std::string& twinPath, const std::string& key) {
    std::vector<unsigned char> plain;
    if (!decipherTwin(twinPath, key, plain)) return {};
    return std::string(plain.begin(), plain.end());
}

eng::Data FileEncryptManager::getUnencryptData(const std::string& twinPath, const std::string& key) {
    std::vector<unsigned char> plain;
    if (!decipherTwin(twinPath, key, plain)) return {};
    return eng::Data(std::move(plain));
}
