#include "engine/platform/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

UserDefault* gInstance = nullptr;
std::string gStorePath;

constexpr const char* kDefaultFileName = "UserDefault.sqlite";

// What a key holds: SQLite's own three storage kinds (bools are integers).
using Stored = std::variant<int64_t, double, std::string>;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

int64_t textToInt(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

int clampInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int64_t doubleToInt(double d) {
    if (!std::isfinite(d)) return 0;
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

std::string doubleText(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

bool fileExists(const std::string& p) {
    struct stat st{};
    return ::lstat(p.c_str(), &st) == 0;
}

std::string parentOf(const std::string& p) {
    const auto slash = p.find_last_of('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

void makeDirs(const std::string& dir) {
    if (dir.empty()) return;
    std::string cur;
    size_t i = 0;
    while (i <= dir.size()) {
        const size_t next = dir.find('/', i);
        cur = dir.substr(0, next == std::string::npos ? dir.size() : next);
        if (!cur.empty()) ::mkdir(cur.c_str(), 0755);
        if (next == std::string::npos) break;
        i = next + 1;
    }
}

}  // namespace

struct UserDefault::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    bool inTransaction = false;
    bool persistent = false;
    // A commit failed and SQLite rolled it back: the keys changed since the last good commit
    // are written again with the next change or flush.
    bool restagePending = false;
    std::unordered_map<std::string, Stored, StringHash, std::equal_to<>> values;
    // Keys changed since the last successful commit (for a re-write after a failed one).
    std::unordered_set<std::string, StringHash, std::equal_to<>> dirty;
    bool reportedWriteError = false;
    // Primary result code of the last failure while opening.
    int openError = SQLITE_OK;

    ~Impl() { close(); }

    void close() {
        if (db && inTransaction) commitNow();
        for (sqlite3_stmt** s : {&upsert, &remove, &begin, &commit}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        inTransaction = false;
    }

    bool exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: \"%s\" failed on %s: %s", sql, path.c_str(), err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    bool prepare(const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: cannot prepare \"%s\": %s", sql, sqlite3_errmsg(db));
            return false;
        }
        return true;
    }

    // Opens and checks the store file; false leaves nothing open.
    bool openFile(const std::string& file, bool inMemory) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            ENG_LOGE("UserDefault: cannot open %s: %s", file.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
            close();
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 1000);
        if (!inMemory) {
            // The store belongs to this process alone: exclusive locking keeps the WAL index in
            // memory instead of a shared-memory file.
            if (!exec("PRAGMA locking_mode=EXCLUSIVE") || !checkJournal()) {
                close();
                return false;
            }
            // NORMAL in WAL mode: a commit is complete once its frames are in the WAL file
            // (the OS keeps them across a crash of this process); fsync only at checkpoints.
            if (!exec("PRAGMA synchronous=NORMAL")) {
                close();
                return false;
            }
        }
        if (!exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") ||
            !integrityOk() || !loadAll() || !prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", &upsert) ||
            !prepare("DELETE FROM kv WHERE key = ?1", &remove) || !prepare("BEGIN IMMEDIATE", &begin) ||
            !prepare("COMMIT", &commit)) {
            close();
            values.clear();
            return false;
        }
        return true;
    }

    bool checkJournal() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        bool ok = false;
        if (sqlite3_step(st) == SQLITE_ROW) {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = mode && std::strcmp(mode, "wal") == 0;
        }
        if (!ok) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: %s: cannot use a WAL journal: %s", path.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
        return ok;
    }

    bool integrityOk() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        bool ok = false;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = r && std::strcmp(r, "ok") == 0;
            if (!ok) ENG_LOGE("UserDefault: %s fails its integrity check: %s", path.c_str(), r ? r : "?");
        } else {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
        return ok;
    }

    bool loadAll() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const int klen = sqlite3_column_bytes(st, 0);
            if (!k) continue;
            std::string key(k, static_cast<size_t>(klen));
            switch (sqlite3_column_type(st, 1)) {
                case SQLITE_INTEGER: values[std::move(key)] = Stored(int64_t(sqlite3_column_int64(st, 1))); break;
                case SQLITE_FLOAT: values[std::move(key)] = Stored(sqlite3_column_double(st, 1)); break;
                case SQLITE_NULL: break;
                default: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    const int n = sqlite3_column_bytes(st, 1);
                    values[std::move(key)] = Stored(std::string(t ? t : "", t ? static_cast<size_t>(n) : 0));
                }
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            openError = sqlite3_errcode(db) & 0xFF;
            ENG_LOGE("UserDefault: cannot read %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        return true;
    }

    // Keeps a store that could not be used under a new name beside it, with its WAL.
    void moveAside() {
        std::tm t = Clock::localTime();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                      t.tm_hour, t.tm_min, t.tm_sec);
        if (!fileExists(path)) return;  // nothing to keep: the folder itself is the trouble
        std::string target = path + ".corrupt-" + stamp;
        for (int n = 1; fileExists(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
        if (std::rename(path.c_str(), target.c_str()) != 0) {
            ENG_LOGE("UserDefault: cannot move %s aside: %s", path.c_str(), std::strerror(errno));
            return;
        }
        for (const char* side : {"-wal", "-shm"}) {
            const std::string from = path + side;
            if (fileExists(from)) std::rename(from.c_str(), (target + side).c_str());
        }
        ENG_LOGW("UserDefault: the store %s could not be used; kept it as %s and started a fresh store", path.c_str(),
                 target.c_str());
    }

    void open() {
        makeDirs(parentOf(path));
        if (openFile(path, false)) {
            persistent = true;
            return;
        }
        if (openError == SQLITE_BUSY || openError == SQLITE_LOCKED) {
            // Another process holds the store: it is sound, so it is left where it is.
            ENG_LOGE("UserDefault: %s is in use by another process; values live in memory only this run",
                     path.c_str());
            if (!openFile(":memory:", true)) ENG_LOGE("UserDefault: no store at all");
            return;
        }
        moveAside();
        if (openFile(path, false)) {
            persistent = true;
            return;
        }
        ENG_LOGE("UserDefault: cannot create a store at %s; values live in memory only this run", path.c_str());
        if (!openFile(":memory:", true)) ENG_LOGE("UserDefault: no store at all");
    }

    void reportWrite(const char* what) {
        if (reportedWriteError) return;
        reportedWriteError = true;
        ENG_LOGE("UserDefault: %s failed on %s: %s", what, path.c_str(), db ? sqlite3_errmsg(db) : "no store");
    }

    bool step(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    bool ensureTransaction() {
        if (inTransaction) return true;
        if (!db) return false;
        if (!step(begin)) {
            reportWrite("BEGIN");
            // The changed keys are written again once a transaction can start.
            restagePending = true;
            return false;
        }
        inTransaction = true;
        if (restagePending) {
            restagePending = false;
            for (const auto& key : dirty) writeRow(key);
        }
        return true;
    }

    void writeRow(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) {
            sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!step(remove)) reportWrite("delete");
            return;
        }
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Stored& v = it->second;
        if (auto* i = std::get_if<int64_t>(&v)) {
            sqlite3_bind_int64(upsert, 2, *i);
        } else if (auto* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(upsert, 2, *d);
        } else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text(upsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (!step(upsert)) reportWrite("write");
    }

    void change(std::string_view key) {
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
        if (ensureTransaction()) writeRow(key);
    }

    void commitNow() {
        if (!inTransaction) {
            if (restagePending && ensureTransaction()) commitNow();
            return;
        }
        if (step(commit)) {
            inTransaction = false;
            dirty.clear();
            reportedWriteError = false;
            return;
        }
        reportWrite("commit");
        if (sqlite3_get_autocommit(db)) {
            // SQLite rolled the transaction back: write the changed keys again next time.
            inTransaction = false;
            restagePending = true;
        }
    }

    const Stored* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void set(std::string_view key, Stored v) {
        auto it = values.find(key);
        if (it == values.end())
            values.emplace(std::string(key), std::move(v));
        else
            it->second = std::move(v);
        change(key);
    }
};

UserDefault::UserDefault(const std::string& path) : impl_(new Impl) {
    impl_->path = path;
    impl_->open();
}

UserDefault::~UserDefault() { delete impl_; }

UserDefault* UserDefault::getInstance() {
    if (!gInstance) gInstance = new UserDefault(getStorePath());
    return gInstance;
}

void UserDefault::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

void UserDefault::setStorePath(const std::string& path) {
    if (gInstance) ENG_LOGW("UserDefault: store path set while the store is open; takes effect after destroyInstance");
    gStorePath = path;
}

std::string UserDefault::getStorePath() {
    if (!gStorePath.empty()) return gStorePath;
    return FileUtils::getInstance()->getWritablePath() + kDefaultFileName;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) {
    const Stored* v = impl_->find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0.0;
    const auto& s = std::get<std::string>(*v);
    return s == "true" || s == "1";
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) {
    const Stored* v = impl_->find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return clampInt(*i);
    if (auto* d = std::get_if<double>(v)) return clampInt(doubleToInt(*d));
    return clampInt(textToInt(std::get<std::string>(*v)));
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) {
    const Stored* v = impl_->find(key);
    if (!v) return defaultValue;
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) {
    const Stored* v = impl_->find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(v)) return *d;
    return std::strtod(std::get<std::string>(*v).c_str(), nullptr);
}

std::string UserDefault::getStringForKey(std::string_view key, const std::string& defaultValue) {
    const Stored* v = impl_->find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(v)) return doubleText(*d);
    return std::get<std::string>(*v);
}

void UserDefault::setBoolForKey(std::string_view key, bool value) { impl_->set(key, Stored(int64_t(value ? 1 : 0))); }
void UserDefault::setIntegerForKey(std::string_view key, int value) { impl_->set(key, Stored(int64_t(value))); }
void UserDefault::setFloatForKey(std::string_view key, float value) { impl_->set(key, Stored(double(value))); }
void UserDefault::setDoubleForKey(std::string_view key, double value) { impl_->set(key, Stored(value)); }
void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    impl_->set(key, Stored(std::string(value)));
}

void UserDefault::deleteValueForKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    impl_->values.erase(it);
    impl_->change(key);
}

void UserDefault::flush() { impl_->commitNow(); }

bool UserDefault::isKeyPresent(std::string_view key) { return impl_->find(key) != nullptr; }

bool UserDefault::isPersistent() const { return impl_->persistent; }

}  // namespace eng
