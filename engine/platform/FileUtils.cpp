/*
 * Turns file names into full paths, reads whole files and replaces files by rename. A read first
 * goes through `resolve`, which refuses ".." segments, checks absolute paths against the allowed
 * folders and looks relative names up in the search paths through a cache. The bytes are then
 * loaded in one go. Const methods share the cache and the probe buffers, which cacheMutex_ guards.
 * Writing, removing files and changing the search paths clear the cache.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::unique_ptr<FileUtils> gInstance;

// Whole files above this are refused rather than read into memory.
constexpr off_t kMaxFileSize = off_t(1) << 30;

// `stat` follows symbolic links, so a link to a regular file counts, while a folder, a device or a
// missing path does not.
bool isRegularFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string currentDir() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf)) return buf;
    return ".";
}

// Compares whole segments: "a/../b" and ".." match, "a..b" and "..." do not.
bool hasParentSegment(const std::string& p) {
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        if (j - i == 2 && p.compare(i, 2, "..") == 0) return true;
        i = j + 1;
    }
    return false;
}

// Drops "." segments and doubled slashes into `out`, whose room is reused; the caller has
// already refused "..".
void tidyInto(const std::string& p, std::string& out) {
    out.clear();
    size_t i = 0;
    // Keeps an absolute path absolute. "/a//./b/" comes out as "/a/b", without its final slash.
    if (!p.empty() && p[0] == '/') out.push_back('/');
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        const std::string_view seg(p.data() + i, j - i);
        if (!seg.empty() && seg != ".") {
            if (!out.empty() && out.back() != '/') out.push_back('/');
            out += seg;
        }
        i = j + 1;
    }
}

std::string tidy(const std::string& p) {
    std::string out;
    out.reserve(p.size());
    tidyInto(p, out);
    return out;
}

// An absolute folder path ending in '/'.
std::string asFolder(const std::string& path) {
    std::string p = path.empty() ? std::string(".") : path;
    // The working directory is joined in at call time, so a stored search path stays put when the
    // process later changes directory.
    if (p[0] != '/') p = currentDir() + "/" + p;
    // A folder named with ".." is the caller's own configuration; keep it but tidy it.
    p = tidy(p);
    // `tidy` drops the final slash. It is put back because names are appended to folders directly,
    // and because prefix tests rely on it: "/data/" must not match "/database/x".
    if (p.empty() || p.back() != '/') p.push_back('/');
    return p;
}

// Only absolute values are taken from the environment; an unset, empty or relative one falls
// through to the next choice.
std::string defaultWritablePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        base = "/tmp";
    }
    return asFolder(base + "/mordavel");
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!gInstance) gInstance = std::make_unique<FileUtils>();
    return gInstance.get();
}

void FileUtils::setInstance(FileUtils* instance) {
    // Installing the current instance again must do nothing, or the shared object would be deleted
    // while still in use.
    if (instance == gInstance.get()) return;
    // The old instance moves to a local so its settings can be copied; it is deleted on return,
    // once the new one is in place. With null, the slot stays empty until `getInstance` fills it.
    std::unique_ptr<FileUtils> old = std::move(gInstance);
    if (instance && old) {
        if (instance->searchPaths_.empty()) instance->searchPaths_ = old->searchPaths_;
        if (instance->writablePath_.empty()) instance->writablePath_ = old->writablePath_;
    }
    gInstance.reset(instance);
}

void FileUtils::destroyInstance() {
    gInstance.reset();
}

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

bool FileUtils::init() {
    return true;
}

bool FileUtils::readWholeFile(const std::string& fullPath, std::vector<unsigned char>& out) {
    out.clear();
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The checks use the open descriptor, so they describe the very file being read even if the
    // path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
        if (st.st_size > kMaxFileSize) ENG_LOGE("FileUtils: %s is too large to read whole", fullPath.c_str());
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        // A signal can interrupt the call before any byte arrives; that is no error, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank after `fstat` gives fewer bytes than its size promised, so the unused
    // tail is cut off.
    out.resize(done);
    return true;
}

bool FileUtils::isInsideAllowedRoot(const std::string& normalizedAbsolute) const {
    // A plain prefix test is enough because stored folders are tidied and end in a slash, and the
    // caller passes a tidied path. The size test leaves out the folder itself.
    auto under = [&](const std::string& folder) {
        return normalizedAbsolute.size() > folder.size() &&
               normalizedAbsolute.compare(0, folder.size(), folder) == 0;
    };
    for (const auto& sp : searchPaths_)
        if (under(sp)) return true;
    // Without search paths, names resolve from the working directory.
    if (searchPaths_.empty() && under(asFolder("."))) return true;
    return under(getWritablePath());
}

std::string FileUtils::resolve(const std::string& filename) const {
    if (filename.empty()) return {};
    if (hasParentSegment(filename)) {
        ENG_LOGE("FileUtils: refused \"%s\": \"..\" may not leave the search paths", filename.c_str());
        return {};
    }
    // Absolute names are checked on disk each time and never enter the cache.
    if (isAbsolutePath(filename)) {
        const std::string p = tidy(filename);
        if (!isInsideAllowedRoot(p)) {
            ENG_LOGE("FileUtils: refused \"%s\": outside the search paths and the writable folder",
                     filename.c_str());
            return {};
        }
        return isRegularFile(p) ? p : std::string();
    }
    std::lock_guard<std::mutex> lock(cacheMutex_);
    const std::string* found = lookUp(filename);
    // Copied while the lock is still held, since the pointer leads into the cache.
    return found ? *found : std::string();
}

// A cached path is checked on disk before it is reused, and a stale entry is erased and searched
// for again. Misses are not stored, so a file that appears later is found without a purge. A file
// added to an earlier folder, however, does not displace a cached hit until the cache is cleared.
// The returned pointer is good only while the lock is held.
const std::string* FileUtils::lookUp(const std::string& filename) const {
    auto it = fullPathCache_.find(filename);
    if (it != fullPathCache_.end()) {
        if (isRegularFile(it->second)) return &it->second;
        fullPathCache_.erase(it);
    }
    // The probe's buffers keep their room, so looking for a missing file again takes no memory.
    tidyInto(filename, relative_);
    const auto probe = [this](const std::string& folder) {
        probe_.assign(folder);
        probe_ += relative_;
        return isRegularFile(probe_);
    };
    bool hit = false;
    if (searchPaths_.empty()) {
        hit = probe(asFolder("."));
    } else {
        for (const auto& sp : searchPaths_)
            if ((hit = probe(sp))) break;
    }
    if (!hit) return nullptr;
    // The key is the name as given, so "a/b" and "./a/b" get separate entries with the same path.
    return &(fullPathCache_[filename] = probe_);
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    return getRawStringFromFile(filename);
}

Data FileUtils::getDataFromFile(const std::string& filename) {
    return getRawDataFromFile(filename);
}

Data FileUtils::getRawDataFromFile(const std::string& filename) const {
    const std::string full = resolve(filename);
    std::vector<unsigned char> bytes;
    if (full.empty() || !readWholeFile(full, bytes)) {
        if (!filename.empty()) ENG_LOGD("FileUtils: no file \"%s\"", filename.c_str());
        return {};
    }
    return Data(std::move(bytes));
}

std::string FileUtils::getRawStringFromFile(const std::string& filename) const {
    Data d = getRawDataFromFile(filename);
    return std::string(d.asStringView());
}

// Plain relative names go straight to `lookUp`, which saves copying the path; the others need the
// checks in `resolve`.
bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty() || hasParentSegment(filename) || isAbsolutePath(filename))
        return !resolve(filename).empty();
    std::lock_guard<std::mutex> lock(cacheMutex_);
    return lookUp(filename) != nullptr;
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty() || hasParentSegment(dirPath)) return false;
    if (isAbsolutePath(dirPath)) return isDirectory(dirPath);
    for (const auto& sp : searchPaths_)
        if (isDirectory(sp + dirPath)) return true;
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    return resolve(filename);
}

std::string FileUtils::getDirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p, false);
    // Needed for an empty list, where `addSearchPath` never runs and so clears nothing.
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string folder = asFolder(path);
    // Folders are compared after tidying, so "data" and "./data/" are one. A folder already listed
    // keeps its place, even with `front`.
    for (const auto& sp : searchPaths_)
        if (sp == folder) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), folder);
    else
        searchPaths_.push_back(folder);
    purgeCachedEntries();
}

std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        createDirectory(writablePath_);
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path clears the setting, and the next `getWritablePath` works out the default
    // again.
    writablePath_ = path.empty() ? std::string() : asFolder(path);
    if (!writablePath_.empty()) createDirectory(writablePath_);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    if (fullPath.empty() || hasParentSegment(fullPath)) {
        ENG_LOGE("FileUtils: refused to write \"%s\"", fullPath.c_str());
        return false;
    }
    // The temporary file sits beside the target because a rename is atomic only within one
    // filesystem. The process id keeps two processes from sharing it.
    const std::string tmp = fullPath + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENG_LOGE("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < data.getSize()) {
        const ssize_t n = ::write(fd, data.getBytes() + done, data.getSize() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The flush comes before the rename, so the new name does not reach the disk ahead of its
    // contents. `close` stands on the left of its && so that it runs even after a failed write.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ENG_LOGE("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // A new file can change which folder wins a lookup, so earlier results are dropped.
    std::lock_guard<std::mutex> lock(cacheMutex_);
    fullPathCache_.clear();
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(Data(reinterpret_cast<const unsigned char*>(text.data()), text.size()), fullPath);
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::string cur;
    size_t i = 0;
    // Works on growing prefixes so that parents exist first: "/a/b" gives "", "/a" and "/a/b", and
    // the empty one is skipped.
    while (i <= dirPath.size()) {
        size_t j = dirPath.find('/', i);
        if (j == std::string::npos) j = dirPath.size();
        cur = dirPath.substr(0, j);
        // EEXIST is accepted because another process or thread may create the folder between the
        // check and `mkdir`.
        if (!cur.empty() && !isDirectory(cur) && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) {
            ENG_LOGE("FileUtils: cannot create %s: %s", cur.c_str(), std::strerror(errno));
            return false;
        }
        i = j + 1;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    // Held across the unlink, so no lookup can cache the path again between the clearing and the
    // removal.
    std::lock_guard<std::mutex> lock(cacheMutex_);
    fullPathCache_.clear();
    return ::unlink(fullPath.c_str()) == 0;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    fullPathCache_.clear();
}

}  // namespace eng
