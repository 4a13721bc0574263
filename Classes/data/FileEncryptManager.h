#pragma once
// The resource-file hook: once active, the engine's text and data reads of a packaged file
// return its enciphered ".meta" twin, deciphered, when one exists (see data/MetaTwinFile.h).
#include <string>

#include "engine/base/Data.h"
#include "zelmoCore/SingletonT.h"

class FileEncryptManager {
public:
    static FileEncryptManager* getInstance() { return SingletonT<FileEncryptManager>::getInstance(); }

    FileEncryptManager();

    // Once per process: installs the hooked file access. A failed install keeps the engine's
    // default one and is not tried again.
    void active();
    bool isActive() const { return m_active; }

    // Deciphers the twin at `twinPath` (a resolved path) with `key`. A damaged twin, or one made
    // with another key, gives an empty result and a log line.
    static std::string getUnencryptString(const std::string& twinPath, const std::string& key);
    static eng::Data getUnencryptData(const std::string& twinPath, const std::string& key);

private:
    bool m_active = false;
    std::string m_key;  // from the one key setting, read when the manager is made; handed to the hook
};
