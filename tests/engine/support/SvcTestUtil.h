#pragma once
// Helpers of the engine-services tests: a temporary folder that cleans up after itself and a
// log capture.
#include <dirent.h>
#include <ftw.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace svctest {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/mordavel-test-XXXXXX";
        const char* p = ::mkdtemp(tmpl);
        path_ = p ? std::string(p) + "/" : std::string("/tmp/");
    }
    ~TempDir() {
        ::nftw(
            path_.c_str(), [](const char* f, const struct stat*, int, struct FTW*) { return ::remove(f); },
            16, FTW_DEPTH | FTW_PHYS);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Ends with '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The checkpoint sequence in an SQLite journal's header: how often the journal started over
// since it was made (0 when there is none).
// The journal's generations alternate between "-wal" and "-wal-alt": the later of the two.
inline uint32_t journalRestarts(const std::string& wal) {
    uint32_t latest = 0;
    for (const std::string& file : {wal, wal + "-alt"}) {
        unsigned char h[16] = {};
        std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(h), sizeof h);
        latest =
            std::max(latest, uint32_t(h[12]) << 24 | uint32_t(h[13]) << 16 | uint32_t(h[14]) << 8 | h[15]);
    }
    return latest;
}

// `PRAGMA integrity_check` of the store at `path`, read through the store's own file layer (which
// reads the journal generation the store would; registered by the store's first open).
inline std::string integrityOf(const std::string& path) {
    if (!sqlite3_vfs_find("mordavel-store")) {
        TempDir elsewhere;
        eng::UserDefault::setStorePath(elsewhere.file("UserDefault.sqlite"));
        eng::UserDefault::getInstance();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, "mordavel-store") == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        result = "cannot check";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// Names of the files in `dir` that start with `prefix`.
inline std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = d ? ::readdir(d) : nullptr)
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) out.emplace_back(e->d_name);
    if (d) ::closedir(d);
    return out;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = eng::setLogSink([this](eng::LogLevel, std::string_view line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { eng::setLogSink(previous_); }
    bool contains(const std::string& part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string s;
        for (const auto& l : lines_) s += l + "\n";
        return s;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    eng::LogSink previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace svctest
