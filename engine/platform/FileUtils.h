#pragma once
// File access of the engine: packaged files found through the search paths (the packaged data
// folder first), and the writable folder that holds the saved state.
//
// Reads through `getStringFromFile` and `getDataFromFile` may be redirected by a subclass set
// with `setInstance` (the game's resource-file hook does that); `getRawDataFromFile` is never
// redirected. A relative name that climbs out with "..", or an absolute path outside the
// search paths and the writable folder, is refused with a log line and reads as missing.
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Makes `instance` the shared one and owns it; the previous instance is deleted. Search
    // paths and the writable folder are carried over when the new instance has none. Null
    // restores a default instance.
    static void setInstance(FileUtils* instance);
    static void destroyInstance();

    FileUtils();
    virtual ~FileUtils();
    // The caller runs it on a new instance before `setInstance`; false means do not install.
    virtual bool init();

    // Whole-file reads of packaged or writable files; "" or empty data when the file is missing,
    // refused or unreadable.
    virtual std::string getStringFromFile(const std::string& filename);
    virtual Data getDataFromFile(const std::string& filename);
    // The plain bytes of the file, never redirected by a subclass.
    Data getRawDataFromFile(const std::string& filename) const;
    std::string getRawStringFromFile(const std::string& filename) const;

    // Resolves like a read does.
    virtual bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // The first search path holding the file; "" when none does or the name is refused.
    virtual std::string fullPathForFilename(const std::string& filename) const;
    // Directory part of a full path, with its trailing '/'.
    static std::string getDirectoryOf(const std::string& path);

    // Search paths are folders; relative ones are taken from the working directory. The first
    // one that holds a file wins.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Ends with '/'. Defaults to "$XDG_DATA_HOME/mordavel/" (or ~/.local/share/mordavel/) and
    // is created on first use; tests and the host set their own.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes under any folder the caller names (the writable folder in practice) through a
    // temporary file and a rename, so a crash never leaves half a file.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool createDirectory(const std::string& dirPath) const;
    bool removeFile(const std::string& fullPath) const;

    // Property lists (XML). A missing or malformed file gives an empty map or vector and a log
    // line.
    ValueMap getValueMapFromFile(const std::string& filename);
    ValueMap getValueMapFromData(const char* data, size_t size);
    ValueVector getValueVectorFromFile(const std::string& filename);
    // Writes a map as an XML property list.
    bool writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const;

    // Forgets cached lookups (after files were added to a search path).
    void purgeCachedEntries();

protected:
    // Reads a resolved path; false when it cannot be read.
    static bool readWholeFile(const std::string& fullPath, std::vector<unsigned char>& out);

private:
    // Full path of a name that passed the checks, or "" (with a log line when refused).
    std::string resolve(const std::string& filename) const;
    bool isInsideAllowedRoot(const std::string& normalizedAbsolute) const;
    // The cached or newly found full path of a relative name that passed the checks; null when
    // absent. Called with cacheMutex_ held.
    const std::string* lookUp(const std::string& filename) const;

    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    mutable std::string relative_, probe_;  // lookUp's buffers
};

}  // namespace eng
