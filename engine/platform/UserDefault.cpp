#include "engine/platform/UserDefault.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

UserDefault* gInstance = nullptr;
std::string gStorePath;
// Open Batch scopes; flush waits while any is open.
int gBatchDepth = 0;

void (*gBeforeCommitHook)(int) = nullptr;
int gCommitCount = 0;
bool gCommitsFail = false;

// The game's commits add a frame or two each; past this many frames in the journal the worker
// copies them into the store file.
constexpr int kCheckpointFrames = 256;

constexpr const char* kDefaultFileName = "UserDefault.sqlite";

// What a key holds: SQLite's own three storage kinds (bools are integers).
using Stored = std::variant<int64_t, double, std::string>;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

int64_t textToInt(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);
}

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
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// -1 when the file does not exist.
int64_t fileSize(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

std::string localStamp() {
    std::tm t = Clock::localTime();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

// `base` + `tag` + stamp, numbered when that name is taken.
std::string freeName(const std::string& base, const char* tag) {
    const std::string stem = base + tag + localStamp();
    std::string name = stem;
    for (int n = 1; fileExists(name) || fileExists(name + "-wal"); ++n) name = stem + "-" + std::to_string(n);
    return name;
}

// SQLite's own allocations. The system's SQLite is built without its per-connection
// "lookaside" slots, so each statement step would take its cursor and record from the heap.
// These come from per-thread free lists of a few sizes instead: once a flush has run, the next
// one finds its blocks there. Blocks above kPoolLargest go to the heap as they are.
namespace sqlitemem {

constexpr size_t kHeader = 16;  // keeps SQLite's 8-byte alignment and more
constexpr size_t kPoolLargest = 64 * 1024;
constexpr int kClasses = 64;

// Sizes 16, 32, 48, 64, then four steps to each power of two (80, 96, 112, 128, 160, ...): a
// block wastes at most a fifth of itself.
size_t classSize(int c) {
    if (c < 4) return static_cast<size_t>(16 * (c + 1));
    const int e = (c - 4) / 4 + 6;
    return (size_t(1) << e) + (size_t((c - 4) % 4 + 1) << (e - 2));
}

int classOf(size_t n) {
    if (n <= 64) return n == 0 ? 0 : static_cast<int>((n - 1) / 16);
    const int e = 63 - __builtin_clzll(static_cast<unsigned long long>(n - 1));  // 2^e < n <= 2^(e+1)
    const int c = 4 + (e - 6) * 4 + static_cast<int>(((n - 1) >> (e - 2)) & 3);
    return c < kClasses ? c : kClasses;
}

struct FreeLists {
    std::array<void*, kClasses> head{};
    bool alive = true;
    ~FreeLists() {
        alive = false;
        for (void* p : head)
            while (p) {
                void* next = *static_cast<void**>(p);
                std::free(p);
                p = next;
            }
    }
};

FreeLists& lists() {
    thread_local FreeLists l;
    return l;
}

struct Header {
    uint64_t size;  // the block's usable size
    uint64_t klass;
};

Header* headerOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
}

void* poolMalloc(int n) {
    if (n <= 0) n = 1;
    const size_t want = static_cast<size_t>(n);
    const int c = want <= kPoolLargest ? classOf(want) : kClasses;
    void* block = nullptr;
    size_t size = want;
    if (c < kClasses) {
        size = classSize(c);
        FreeLists& l = lists();
        block = l.alive ? l.head[static_cast<size_t>(c)] : nullptr;
        if (block) l.head[static_cast<size_t>(c)] = *static_cast<void**>(block);
    }
    if (!block) block = std::malloc(size + kHeader);
    if (!block) return nullptr;
    auto* h = static_cast<Header*>(block);
    h->size = size;
    h->klass = static_cast<uint64_t>(c);
    return static_cast<char*>(block) + kHeader;
}

void poolFree(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    FreeLists& l = lists();
    if (h->klass < static_cast<uint64_t>(kClasses) && l.alive) {
        *reinterpret_cast<void**>(h) = l.head[h->klass];
        l.head[h->klass] = h;
    } else {
        std::free(h);  // large, or freed on a thread whose lists are already given back
    }
}

int poolSize(void* p) {
    return p ? static_cast<int>(headerOf(p)->size) : 0;
}

void* poolRealloc(void* p, int n) {
    if (!p) return poolMalloc(n);
    if (n > 0 && static_cast<size_t>(n) <= headerOf(p)->size) return p;
    void* q = poolMalloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, headerOf(p)->size);
    poolFree(p);
    return q;
}

int poolRoundup(int n) {
    const size_t want = n <= 0 ? 1 : static_cast<size_t>(n);
    const int c = want <= kPoolLargest ? classOf(want) : kClasses;
    return c < kClasses ? static_cast<int>(classSize(c)) : n;
}

// Before SQLite's first use, or it keeps the system allocator.
void install() {
    static const sqlite3_mem_methods methods = {poolMalloc,   poolFree,    poolRealloc,
                                                poolSize,     poolRoundup, [](void*) { return SQLITE_OK; },
                                                [](void*) {}, nullptr};
    // Without the allocation statistics SQLite takes no process-wide lock around each block, so
    // the game's thread cannot wait there for the worker.
    static const int rc =
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) | sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)rc;
}

}  // namespace sqlitemem

// The journal's generations alternate between two files, "<store>-wal" (the one SQLite names)
// and "<store>-wal-alt", through this thin layer over SQLite's default VFS. SQLite starts the
// journal over (a new header at its start, then frames over the old ones) once a checkpoint
// has copied every frame into the store file and synced both; the game's connection does not
// sync that header, so after a power loss the disk could hold the old header with a part of
// the old frames and recovery would copy those older pages over newer ones. Here a new
// generation goes to the other file, which holds the generation before the last: the last one
// stays whole on disk until the next restart, and the open takes the file whose valid header
// is the newer one. After a power loss that is either the new generation (its frames checked
// by SQLite's salts and checksums) or, if its header did not reach the disk, the previous one,
// whole and already in the store file. See ARCHITECTURE.md.
constexpr const char* kAltJournalSuffix = "-alt";

// A journal header SQLite would accept (magic, version, checksum), and its checkpoint sequence.
bool journalHeader(const unsigned char* h, uint32_t* sequence) {
    auto be = [&](size_t at) {
        return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 |
               uint32_t(h[at + 3]);
    };
    auto le = [&](size_t at) {
        return uint32_t(h[at + 3]) << 24 | uint32_t(h[at + 2]) << 16 | uint32_t(h[at + 1]) << 8 |
               uint32_t(h[at]);
    };
    const uint32_t magic = be(0);
    if ((magic & 0xFFFFFFFEu) != 0x377f0682u || be(4) != 3007000u) return false;
    // The checksum reads the words in the byte order the magic names (0x...83: big-endian).
    const bool bigEndian = magic & 1u;
    uint32_t s0 = 0, s1 = 0;
    for (size_t at = 0; at < 24; at += 8) {
        s0 += (bigEndian ? be(at) : le(at)) + s1;
        s1 += (bigEndian ? be(at + 4) : le(at + 4)) + s0;
    }
    if (s0 != be(24) || s1 != be(28)) return false;
    if (sequence) *sequence = be(12);
    return true;
}

// Which of a journal's two files holds the current generation: 1 for the alternate one when
// its header is valid and newer. `valid` and `sequence` describe both headers.
int currentJournal(const std::array<std::array<unsigned char, 32>, 2>& headers, bool valid[2],
                   uint32_t sequence[2]) {
    for (int i = 0; i < 2; ++i) valid[i] = journalHeader(headers[i].data(), &sequence[i]);
    if (!valid[1]) return 0;
    if (!valid[0]) return 1;
    return static_cast<int32_t>(sequence[1] - sequence[0]) > 0 ? 1 : 0;
}

// The two files of one journal, shared by every connection of the process that has it open.
struct JournalPair {
    std::string walPath;
    int altFd = -1;
    std::atomic<int> current{0};
    // Only the writing connection changes these, when it writes a header.
    bool valid[2] = {false, false};
    uint32_t sequence[2] = {0, 0};
    int users = 0;
};

std::mutex gJournalsMutex;
std::vector<JournalPair*> gJournals;

// The WAL index's locks among the connections of this process. The default VFS keeps them
// under one mutex per store, held across a system call, which the game's commit then waited
// for while the worker, switched out, held it inside a checkpoint. Here each of SQLite's eight
// locks is one atomic (-1 held exclusively, else the count of shared holders). Other processes
// are kept out as a whole: the first connection takes all eight system locks exclusively and
// holds them while the store is open; where that fails (another program has the store open),
// every call goes to the default VFS as it is.
struct ShmLocks {
    std::string storePath;
    std::array<std::atomic<int>, SQLITE_SHM_NLOCK> slot{};
    bool inProcess = false;
    int users = 0;
};

std::vector<ShmLocks*> gShmLocks;  // under gJournalsMutex

struct StoreFile {
    sqlite3_file base;
    sqlite3_file* real;    // the default VFS's file, right after this struct
    JournalPair* journal;  // null for the store file itself
    const char* name;      // SQLite keeps it valid until the file is closed
    ShmLocks* shm;         // the store file's, once its WAL index is mapped
    unsigned shared;       // the locks this connection holds, one bit each
    unsigned exclusive;
};

bool readAll(int fd, void* data, size_t amount, off_t offset, size_t* got) {
    auto* p = static_cast<char*>(data);
    size_t done = 0;
    while (done < amount) {
        const ssize_t n = ::pread(fd, p + done, amount - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    *got = done;
    return true;
}

bool writeAll(int fd, const void* data, size_t amount, off_t offset) {
    const auto* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < amount) {
        const ssize_t n = ::pwrite(fd, p + done, amount - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opens (or joins) the pair for a journal SQLite just opened as `real`; null on failure.
JournalPair* joinJournal(const char* walPath, sqlite3_file* real, bool readOnly) {
    std::lock_guard<std::mutex> lock(gJournalsMutex);
    for (JournalPair* j : gJournals)
        if (j->walPath == walPath) {
            ++j->users;
            return j;
        }
    const std::string altPath = std::string(walPath) + kAltJournalSuffix;
    int fd = -1;
    if (readOnly) {
        fd = ::open(altPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT) return nullptr;
    } else {
        // The mode of the journal SQLite made (itself the store file's).
        struct stat st {};
        const mode_t mode = ::stat(walPath, &st) == 0 ? (st.st_mode & 0777) : 0644;
        fd = ::open(altPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
        if (fd < 0) return nullptr;
        ::fchmod(fd, mode);  // not narrowed by the umask
    }
    std::array<std::array<unsigned char, 32>, 2> headers{};
    if (real->pMethods->xRead(real, headers[0].data(), 32, 0) != SQLITE_OK) headers[0] = {};
    size_t got = 0;
    if (fd < 0 || !readAll(fd, headers[1].data(), 32, 0, &got) || got < 32) headers[1] = {};
    auto* j = new JournalPair;
    j->walPath = walPath;
    j->altFd = fd;
    j->current.store(currentJournal(headers, j->valid, j->sequence));
    j->users = 1;
    gJournals.push_back(j);
    return j;
}

void leaveJournal(JournalPair* j) {
    std::lock_guard<std::mutex> lock(gJournalsMutex);
    if (--j->users > 0) return;
    if (j->altFd >= 0) ::close(j->altFd);
    gJournals.erase(std::find(gJournals.begin(), gJournals.end(), j));
    delete j;
}

// Once the new generation's header is on the disk, the file of the one before it is never
// needed again: its header is wiped and synced, so that nothing (another program opening the
// store without this layer, say) can take the older frames for the journal. The next restart
// comes only after the next checkpoint, which the same worker runs later.
void retireOldJournal(const std::string& walPath) {
    std::string old;
    {
        std::lock_guard<std::mutex> lock(gJournalsMutex);
        for (JournalPair* j : gJournals)
            if (j->walPath == walPath)
                old = j->current.load(std::memory_order_acquire) == 1 ? walPath : walPath + kAltJournalSuffix;
    }
    if (old.empty()) return;
    const int fd = ::open(old.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    std::array<unsigned char, 32> header{};
    size_t got = 0;
    if (readAll(fd, header.data(), header.size(), 0, &got) && got == header.size() &&
        journalHeader(header.data(), nullptr)) {
        header.fill(0);
        if (writeAll(fd, header.data(), header.size(), 0)) ::fdatasync(fd);
    }
    ::close(fd);
}

StoreFile* storeFileOf(sqlite3_file* f) {
    return reinterpret_cast<StoreFile*>(f);
}

bool onAlt(const StoreFile* f) {
    return f->journal && f->journal->current.load(std::memory_order_acquire) == 1;
}

int storeRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    StoreFile* file = storeFileOf(f);
    if (!onAlt(file)) return file->real->pMethods->xRead(file->real, data, amount, offset);
    size_t got = 0;
    if (!readAll(file->journal->altFd, data, static_cast<size_t>(amount), static_cast<off_t>(offset), &got))
        return SQLITE_IOERR_READ;
    if (got == static_cast<size_t>(amount)) return SQLITE_OK;
    std::memset(static_cast<char*>(data) + got, 0, static_cast<size_t>(amount) - got);
    return SQLITE_IOERR_SHORT_READ;
}

int storeWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    StoreFile* file = storeFileOf(f);
    JournalPair* j = file->journal;
    uint32_t sequence = 0;
    if (j && offset == 0 && amount >= 32 &&
        journalHeader(static_cast<const unsigned char*>(data), &sequence)) {
        // A new generation's header: it goes to the file that does not hold the last one.
        int cur = j->current.load(std::memory_order_relaxed);
        if (j->valid[cur] && j->sequence[cur] != sequence) {
            cur ^= 1;
            j->current.store(cur, std::memory_order_release);
        }
        j->valid[cur] = true;
        j->sequence[cur] = sequence;
    }
    if (!onAlt(file)) return file->real->pMethods->xWrite(file->real, data, amount, offset);
    return writeAll(j->altFd, data, static_cast<size_t>(amount), static_cast<off_t>(offset))
               ? SQLITE_OK
               : SQLITE_IOERR_WRITE;
}

int storeTruncate(sqlite3_file* f, sqlite3_int64 size) {
    StoreFile* file = storeFileOf(f);
    if (!onAlt(file)) return file->real->pMethods->xTruncate(file->real, size);
    return ::ftruncate(file->journal->altFd, static_cast<off_t>(size)) == 0 ? SQLITE_OK
                                                                            : SQLITE_IOERR_TRUNCATE;
}

int storeSync(sqlite3_file* f, int flags) {
    StoreFile* file = storeFileOf(f);
    if (!onAlt(file)) return file->real->pMethods->xSync(file->real, flags);
    return ::fdatasync(file->journal->altFd) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int storeFileSize(sqlite3_file* f, sqlite3_int64* size) {
    StoreFile* file = storeFileOf(f);
    if (!onAlt(file)) return file->real->pMethods->xFileSize(file->real, size);
    struct stat st {};
    if (::fstat(file->journal->altFd, &st) != 0) return SQLITE_IOERR_FSTAT;
    *size = st.st_size;
    return SQLITE_OK;
}

int storeFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    StoreFile* file = storeFileOf(f);
    if (file->journal) {  // a journal is read through storeRead only
        *out = nullptr;
        return SQLITE_OK;
    }
    return file->real->pMethods->xFetch(file->real, offset, amount, out);
}

int storeShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    StoreFile* file = storeFileOf(f);
    const int rc = file->real->pMethods->xShmMap(file->real, region, size, extend, out);
    if (rc != SQLITE_OK || file->shm || !file->name || !*out) return rc;
    std::lock_guard<std::mutex> lock(gJournalsMutex);
    for (ShmLocks* l : gShmLocks)
        if (l->storePath == file->name) file->shm = l;
    if (!file->shm) {
        auto* l = new ShmLocks;
        l->storePath = file->name;
        // Held by this connection in the default VFS for as long as the store is open here.
        l->inProcess = file->real->pMethods->xShmLock(file->real, 0, SQLITE_SHM_NLOCK,
                                                      SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE) == SQLITE_OK;
        gShmLocks.push_back(l);
        file->shm = l;
    }
    ++file->shm->users;
    return rc;
}

int storeShmLock(sqlite3_file* f, int offset, int n, int flags) {
    StoreFile* file = storeFileOf(f);
    ShmLocks* l = file->shm;
    if (!l || !l->inProcess) return file->real->pMethods->xShmLock(file->real, offset, n, flags);
    const unsigned bits = ((1u << n) - 1u) << offset;
    if (flags & SQLITE_SHM_UNLOCK) {
        for (int i = offset; i < offset + n; ++i) {
            const unsigned bit = 1u << i;
            if (file->exclusive & bit) l->slot[static_cast<size_t>(i)].store(0, std::memory_order_release);
            if (file->shared & bit) l->slot[static_cast<size_t>(i)].fetch_sub(1, std::memory_order_release);
        }
        file->exclusive &= ~bits;
        file->shared &= ~bits;
        return SQLITE_OK;
    }
    if (flags & SQLITE_SHM_SHARED) {  // SQLite takes shared locks one at a time
        if (file->shared & bits) return SQLITE_OK;
        std::atomic<int>& slot = l->slot[static_cast<size_t>(offset)];
        int v = slot.load(std::memory_order_relaxed);
        do {
            if (v < 0) return SQLITE_BUSY;
        } while (!slot.compare_exchange_weak(v, v + 1, std::memory_order_acquire, std::memory_order_relaxed));
        file->shared |= bits;
        return SQLITE_OK;
    }
    for (int i = offset; i < offset + n; ++i) {
        const unsigned bit = 1u << i;
        if (file->exclusive & bit) continue;
        int free = 0;
        if (!l->slot[static_cast<size_t>(i)].compare_exchange_strong(free, -1, std::memory_order_acquire)) {
            for (int j = offset; j < i; ++j)
                if (!(file->exclusive & (1u << j)))
                    l->slot[static_cast<size_t>(j)].store(0, std::memory_order_release);
            return SQLITE_BUSY;
        }
    }
    file->exclusive |= bits;
    return SQLITE_OK;
}

void leaveShm(StoreFile* file) {
    if (!file->shm) return;
    if (file->shared || file->exclusive) storeShmLock(&file->base, 0, SQLITE_SHM_NLOCK, SQLITE_SHM_UNLOCK);
    std::lock_guard<std::mutex> lock(gJournalsMutex);
    ShmLocks* l = file->shm;
    file->shm = nullptr;
    if (--l->users > 0) return;
    gShmLocks.erase(std::find(gShmLocks.begin(), gShmLocks.end(), l));
    delete l;
}

int storeShmUnmap(sqlite3_file* f, int deleteFlag) {
    StoreFile* file = storeFileOf(f);
    leaveShm(file);
    return file->real->pMethods->xShmUnmap(file->real, deleteFlag);
}

int storeClose(sqlite3_file* f) {
    StoreFile* file = storeFileOf(f);
    const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    if (file->journal) leaveJournal(file->journal);
    file->journal = nullptr;
    leaveShm(file);
    f->pMethods = nullptr;
    return rc;
}

// Every other call goes straight to the default VFS's file.
template <auto Member, class... Args>
int forward(sqlite3_file* f, Args... args) {
    sqlite3_file* real = storeFileOf(f)->real;
    return (real->pMethods->*Member)(real, args...);
}

// A memory barrier is all SQLite asks of this. The default VFS also takes and drops its
// process-wide lock "for redundancy", where a commit could wait for the worker.
void storeBarrier(sqlite3_file*) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

const sqlite3_io_methods kStoreFileMethods = {
    3,
    storeClose,
    storeRead,
    storeWrite,
    storeTruncate,
    storeSync,
    storeFileSize,
    forward<&sqlite3_io_methods::xLock, int>,
    forward<&sqlite3_io_methods::xUnlock, int>,
    forward<&sqlite3_io_methods::xCheckReservedLock, int*>,
    forward<&sqlite3_io_methods::xFileControl, int, void*>,
    forward<&sqlite3_io_methods::xSectorSize>,
    forward<&sqlite3_io_methods::xDeviceCharacteristics>,
    storeShmMap,
    storeShmLock,
    storeBarrier,
    storeShmUnmap,
    storeFetch,
    forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

sqlite3_vfs* baseOf(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int storeOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* base = baseOf(vfs);
    StoreFile* file = storeFileOf(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->journal = nullptr;
    file->name = (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr;
    file->shm = nullptr;
    file->shared = file->exclusive = 0;
    f->pMethods = nullptr;
    int got = 0;
    int rc = base->xOpen(base, name, file->real, flags, &got);
    if (outFlags) *outFlags = got;
    if (!file->real->pMethods) return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    if (rc == SQLITE_OK && file->real->pMethods->iVersion < 3) rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && name) {
        file->journal = joinJournal(name, file->real, (got & SQLITE_OPEN_READONLY) != 0);
        if (!file->journal) rc = SQLITE_CANTOPEN;
    }
    if (rc != SQLITE_OK) {
        file->real->pMethods->xClose(file->real);
        return rc;
    }
    f->pMethods = &kStoreFileMethods;
    return SQLITE_OK;
}

int storeDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    sqlite3_vfs* base = baseOf(vfs);
    const int rc = base->xDelete(base, name, syncDir);
    const size_t n = std::strlen(name);
    if (n > 4 && std::strcmp(name + n - 4, "-wal") == 0)
        ::unlink((std::string(name) + kAltJournalSuffix).c_str());
    return rc;
}

// The layer over "unix", or over "unix-none" for a store read without locks, registered once;
// the name to open the store with.
const char* storeVfs(bool withoutLocks) {
    struct Layer {
        sqlite3_vfs vfs{};
        std::string name;
        explicit Layer(const char* baseName, const char* ownName) : name(baseName) {
            sqlite3_vfs* base = sqlite3_vfs_find(baseName);
            if (!base) return;
            vfs.iVersion = 2;
            vfs.szOsFile = static_cast<int>(sizeof(StoreFile)) + base->szOsFile;
            vfs.mxPathname = base->mxPathname;
            vfs.pAppData = base;
            vfs.xOpen = storeOpen;
            vfs.xDelete = storeDelete;
            vfs.xAccess = [](sqlite3_vfs* v, const char* n, int fl, int* out) {
                return baseOf(v)->xAccess(baseOf(v), n, fl, out);
            };
            vfs.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
                return baseOf(v)->xFullPathname(baseOf(v), n, size, out);
            };
            vfs.xDlOpen = [](sqlite3_vfs* v, const char* n) { return baseOf(v)->xDlOpen(baseOf(v), n); };
            vfs.xDlError = [](sqlite3_vfs* v, int size, char* out) {
                baseOf(v)->xDlError(baseOf(v), size, out);
            };
            vfs.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) {
                return baseOf(v)->xDlSym(baseOf(v), h, s);
            };
            vfs.xDlClose = [](sqlite3_vfs* v, void* h) { baseOf(v)->xDlClose(baseOf(v), h); };
            vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
                return baseOf(v)->xRandomness(baseOf(v), size, out);
            };
            vfs.xSleep = [](sqlite3_vfs* v, int us) { return baseOf(v)->xSleep(baseOf(v), us); };
            vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) {
                return baseOf(v)->xCurrentTime(baseOf(v), out);
            };
            vfs.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
                return baseOf(v)->xGetLastError(baseOf(v), size, out);
            };
            vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
                return baseOf(v)->xCurrentTimeInt64(baseOf(v), out);
            };
            vfs.zName = ownName;
            if (sqlite3_vfs_register(&vfs, 0) == SQLITE_OK) name = ownName;
        }
    };
    static Layer locked("unix", "mordavel-store");
    static Layer unlocked("unix-none", "mordavel-store-none");
    // Should the layer be missing, the default VFS still serves the store (one journal file).
    return (withoutLocks ? unlocked : locked).name.c_str();
}

// A journal whose headers SQLite would both reject is dropped by it without a word. True when
// either file's header is valid, or the journal cannot be read here (SQLite reports that).
bool journalHeaderValid(const std::string& walPath) {
    std::array<std::array<unsigned char, 32>, 2> headers{};
    for (int i = 0; i < 2; ++i) {
        std::FILE* f = std::fopen((i == 0 ? walPath : walPath + kAltJournalSuffix).c_str(), "rb");
        if (!f) {
            if (errno != ENOENT) return true;
            continue;
        }
        if (std::fread(headers[i].data(), 1, 32, f) < 32) headers[i] = {};
        std::fclose(f);
    }
    bool valid[2];
    uint32_t sequence[2];
    currentJournal(headers, valid, sequence);
    return valid[0] || valid[1];
}

// A file name as an SQLite URI path.
std::string uriOf(const std::string& path) {
    std::string out = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

bool isDamage(int primaryCode) {
    return primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT;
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

// Every sync of the store happens here, off the game thread, through a connection of its own
// (synchronous=NORMAL: a checkpoint syncs the journal before it copies and the file after).
// A flush only ever writes the journal; the game's connection syncs nothing.
class Checkpointer {
public:
    enum Work : uint32_t { kCopy = 1, kSyncJournal = 2, kStop = 4 };

    void start(const std::string& path) {
        path_ = path;
        thread_ = std::thread([this] { run(); });
    }

    // Called by every commit: one atomic update, and a wake-up only when the worker sleeps. The
    // game's thread takes no lock the worker could hold while it waits for a core or the disk.
    void request(uint32_t work) {
        uint32_t cur = state_.load(std::memory_order_relaxed);
        while (!state_.compare_exchange_weak(cur, (cur | work) + kOneRequest, std::memory_order_acq_rel))
            ;
        if ((cur & work) != work) state_.notify_one();
    }

    void stop() {
        if (!thread_.joinable()) return;
        request(kStop);
        thread_.join();
        state_.store(0);
        done_ = 0;
    }

    ~Checkpointer() { stop(); }

    // Until the worker has done what was asked of it so far (tests and benchmarks: on a busy
    // machine the worker may wait long for a core).
    void waitIdle() {
        const uint32_t asked = state_.load(std::memory_order_acquire) & ~kWorkMask;
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [&] {
            return !thread_.joinable() || static_cast<int32_t>((done_ & ~kWorkMask) - asked) >= 0;
        });
    }

private:
    // The low bits of state_ hold the work asked for, the rest counts the requests.
    static constexpr uint32_t kWorkMask = 0xF;
    static constexpr uint32_t kOneRequest = 0x10;

    // Takes the work asked for, sleeping until there is some; the state it was taken from.
    uint32_t take() {
        uint32_t cur = state_.load(std::memory_order_acquire);
        for (;;) {
            if ((cur & kWorkMask) == 0) {
                state_.wait(cur, std::memory_order_acquire);
                cur = state_.load(std::memory_order_acquire);
            } else if (state_.compare_exchange_weak(cur, cur & ~kWorkMask, std::memory_order_acq_rel)) {
                return cur;
            }
        }
    }

    void run() {
        // Below the game's thread: where the two share a core, the frame goes first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            storeVfs(false)) != SQLITE_OK) {
            ENG_LOGE("UserDefault: the checkpoint worker cannot open %s: %s", path_.c_str(),
                     db ? sqlite3_errmsg(db) : "out of memory");
            sqlite3_close(db);
            db = nullptr;
        }
        // Reading the schema opens the connection's view of the journal.
        if (db && sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA schema_version", nullptr, nullptr,
                               nullptr) != SQLITE_OK) {
            ENG_LOGE("UserDefault: the checkpoint worker cannot read %s: %s", path_.c_str(),
                     sqlite3_errmsg(db));
            sqlite3_close(db);
            db = nullptr;
        }
        if (db) sqlite3_busy_timeout(db, 2000);
        const std::string journal = path_ + "-wal";
        bool reported = false;
        for (;;) {
            const uint32_t taken = take();
            const uint32_t work = taken & kWorkMask;
            if (work & kStop) break;
            int rc = SQLITE_OK;
            if ((work & kSyncJournal) && !(syncFile(journal) && syncFile(journal + kAltJournalSuffix)) &&
                !reported) {
                reported = true;
                ENG_LOGE("UserDefault: cannot sync %s: %s", journal.c_str(), std::strerror(errno));
            }
            if (work & kSyncJournal) retireOldJournal(journal);
            // Passive: it never takes the writer's lock, so a flush never waits for it. With
            // no reader holding an older view (the game reads from memory) it copies every
            // frame and syncs the file.
            if (db && (work & kCopy))
                rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_BUSY && !reported) {
                reported = true;
                ENG_LOGE("UserDefault: background checkpoint of %s failed: %s", path_.c_str(),
                         sqlite3_errmsg(db));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done_ = taken;
            }
            idle_.notify_all();
        }
        sqlite3_close(db);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = state_.load();
        }
        idle_.notify_all();
    }

    static bool syncFile(const std::string& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT;
        const bool ok = ::fdatasync(fd) == 0;
        ::close(fd);
        return ok;
    }

    std::string path_;
    std::thread thread_;
    std::atomic<uint32_t> state_{0};
    // Only the worker and waitIdle take this lock, never the game's commits.
    std::mutex mutex_;
    std::condition_variable idle_;
    uint32_t done_ = 0;
};

}  // namespace

struct UserDefault::Impl {
    // How a file is opened: for writing, for reading only, or (a read-only folder that cannot
    // hold a journal) as a file nothing else changes.
    enum class Mode { Write, Read, ReadImmutable, Memory };

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    bool inTransaction = false;
    bool persistent = false;
    // The last commit did not reach the file (full disk, lost write access).
    bool commitFailed = false;
    // A commit failed and SQLite rolled it back: the keys changed since the last good commit
    // are written again with the next change or flush.
    bool restagePending = false;
    std::unordered_map<std::string, Stored, StringHash, std::equal_to<>> values;
    // Keys changed since the last successful commit (for a re-write after a failed one): the
    // first dirtyCount entries. A commit only resets the count, so the strings keep their
    // buffers and the next changes of the same keys allocate nothing.
    std::vector<std::string> dirty;
    size_t dirtyCount = 0;
    // Inside a Batch a changed key's row is written once, when the batch commits, not at each
    // change: a battle's kills change the same counters many times a batch.
    bool rowsDeferred = false;
    bool reportedWriteError = false;
    // Primary result code and message of the last failure while opening; whether the
    // integrity check (or our own table) failed.
    int openError = SQLITE_OK;
    std::string openMessage;
    bool failedCheck = false;
    // Held on the store file for the run: one process owns the store.
    int lockFd = -1;
    // Frames in the journal after the last commit (a drop tells a restart).
    int journalFrames = 0;
    Checkpointer checkpointer;

    ~Impl() {
        close();
        if (lockFd >= 0) ::close(lockFd);  // after SQLite let go of the file: closing drops its locks
    }

    void close() {
        checkpointer.stop();
        if (db && (inTransaction || rowsDeferred)) commitNow();
        for (sqlite3_stmt** s : {&upsert, &remove, &begin, &commit}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        // Closing is not a frame: this last checkpoint (and the one in sqlite3_close) syncs.
        if (db && persistent) {
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        inTransaction = false;
    }

    void noteOpenError() {
        openError = sqlite3_errcode(db) & 0xFF;
        openMessage = sqlite3_errmsg(db);
    }

    bool exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            noteOpenError();
            ENG_LOGE("UserDefault: \"%s\" failed on %s: %s", sql, path.c_str(),
                     err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    bool prepare(const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
            noteOpenError();
            ENG_LOGE("UserDefault: cannot prepare \"%s\": %s", sql, sqlite3_errmsg(db));
            return false;
        }
        return true;
    }

    // Opens and checks the store file; false leaves nothing open.
    bool openFile(const std::string& file, Mode mode) {
        openError = SQLITE_OK;
        openMessage.clear();
        failedCheck = false;
        std::string name = file;
        int flags = SQLITE_OPEN_NOMUTEX;
        if (mode == Mode::Write || mode == Mode::Memory) {
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        } else {
            // No locks (the store is ours alone, see lockStore) and exclusive mode below: the
            // journal index lives in memory, so nothing needs creating beside the file.
            name = uriOf(file) + (mode == Mode::Read ? std::string("?mode=ro&vfs=") + storeVfs(true)
                                                     : std::string("?mode=ro&immutable=1"));
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        }
        if (sqlite3_open_v2(name.c_str(), &db, flags, mode == Mode::Write ? storeVfs(false) : nullptr) !=
            SQLITE_OK) {
            if (db) noteOpenError();
            ENG_LOGE("UserDefault: cannot open %s: %s", file.c_str(),
                     db ? sqlite3_errmsg(db) : "out of memory");
            close();
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 1000);
        bool ok = true;
        if (mode == Mode::Write) {
            // NORMAL in WAL mode: a commit is complete once its frames are in the WAL file
            // (the OS keeps them across a crash of this process); fsync only at checkpoints,
            // which the worker runs (automatic ones would run inside a flush).
            // OFF on this connection: a commit only writes the journal (enough for a crash of
            // the process), and no call here ever syncs, not even the journal restart's header.
            // The worker's connection syncs: the journal before each checkpoint, the file after,
            // and the journal again right after a restart (see ARCHITECTURE.md).
            ok = ownTableOrNone() && checkJournal() && exec("PRAGMA synchronous=OFF") &&
                 exec("PRAGMA wal_autocheckpoint=0") &&
                 exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        } else if (mode == Mode::Read) {
            ok = exec("PRAGMA locking_mode=EXCLUSIVE");
        } else if (mode == Mode::Memory) {
            ok = exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        }
        ok = ok && integrityOk() && loadAll();
        if (ok && (mode == Mode::Write || mode == Mode::Memory)) {
            ok = prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", &upsert) &&
                 prepare("DELETE FROM kv WHERE key = ?1", &remove) && prepare("BEGIN IMMEDIATE", &begin) &&
                 prepare("COMMIT", &commit);
        }
        if (!ok) {
            close();
            values.clear();
            return false;
        }
        return true;
    }

    bool checkJournal() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK) {
            noteOpenError();
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        bool ok = false;
        if (sqlite3_step(st) == SQLITE_ROW) {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = mode && std::strcmp(mode, "wal") == 0;
        }
        if (!ok) {
            noteOpenError();
            ENG_LOGE("UserDefault: %s: cannot use a WAL journal: %s", path.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
        return ok;
    }

    // A database that holds something but not our table (key, value) is another program's:
    // it is kept aside unchanged, never adopted.
    bool ownTableOrNone() {
        static const char* const kSql =
            "SELECT (SELECT count(*) FROM sqlite_schema), "
            "(SELECT count(*) FROM pragma_table_info('kv') WHERE name IN ('key', 'value'))";
        sqlite3_stmt* st = nullptr;
        const bool read =
            sqlite3_prepare_v2(db, kSql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
        const bool foreign = read && sqlite3_column_int(st, 0) > 0 && sqlite3_column_int(st, 1) < 2;
        if (!read) noteOpenError();
        sqlite3_finalize(st);
        if (!read) {
            ENG_LOGE("UserDefault: cannot read %s: %s", path.c_str(), openMessage.c_str());
            return false;
        }
        if (foreign) {
            failedCheck = true;
            ENG_LOGE("UserDefault: %s is a database without our \"kv\" table, not a store of ours",
                     path.c_str());
        }
        return !foreign;
    }

    bool integrityOk() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            noteOpenError();
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        bool ok = false;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = r && std::strcmp(r, "ok") == 0;
            if (!ok) {
                failedCheck = true;
                ENG_LOGE("UserDefault: %s fails its integrity check: %s", path.c_str(), r ? r : "?");
            }
        } else {
            noteOpenError();
            ENG_LOGE("UserDefault: %s: %s", path.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
        return ok;
    }

    bool loadAll() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK) {
            noteOpenError();
            // A database without our table's shape is not a store of ours.
            if (openError == SQLITE_ERROR) failedCheck = true;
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
                case SQLITE_INTEGER:
                    values[std::move(key)] = Stored(int64_t(sqlite3_column_int64(st, 1)));
                    break;
                case SQLITE_FLOAT:
                    values[std::move(key)] = Stored(sqlite3_column_double(st, 1));
                    break;
                case SQLITE_NULL:
                    break;
                default: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    const int n = sqlite3_column_bytes(st, 1);
                    values[std::move(key)] = Stored(std::string(t ? t : "", t ? static_cast<size_t>(n) : 0));
                }
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            noteOpenError();
            ENG_LOGE("UserDefault: cannot read %s: %s", path.c_str(), sqlite3_errmsg(db));
            return false;
        }
        return true;
    }

    // Renames `from` (with its -wal and -shm) to `to`; false when the main file stays.
    static bool keep(const std::string& from, const std::string& to) {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            ENG_LOGE("UserDefault: cannot move %s aside: %s", from.c_str(), std::strerror(errno));
            return false;
        }
        for (const char* side : {"-wal", "-wal-alt", "-shm"}) {
            const std::string file = from + side;
            if (fileExists(file)) std::rename(file.c_str(), (to + side).c_str());
        }
        return true;
    }

    // Keeps a damaged store under a new name beside it, with its WAL.
    void moveAside() {
        if (!fileExists(path)) return;  // nothing to keep: the folder itself is the trouble
        const std::string target = freeName(path, ".corrupt-");
        if (!keep(path, target)) return;
        ENG_LOGW("UserDefault: the store %s is damaged; kept it as %s and started a fresh store",
                 path.c_str(), target.c_str());
    }

    // What SQLite would drop without a word: an empty store file (it deletes the WAL beside
    // one) and a WAL it cannot read. Both are kept under new names first.
    void keepWhatWouldBeDropped() {
        const std::string wal = path + "-wal";
        const int64_t walBytes = fileSize(wal);
        if (fileSize(path) == 0) {
            const std::string target = freeName(path, ".empty-");
            if (keep(path, target)) {
                if (walBytes > 0)
                    ENG_LOGW(
                        "UserDefault: the store %s is empty but has a journal of %lld bytes; kept both as %s "
                        "and started a fresh store",
                        path.c_str(), static_cast<long long>(walBytes), target.c_str());
                else
                    ENG_LOGW("UserDefault: the store %s is empty; kept it as %s and started a fresh store",
                             path.c_str(), target.c_str());
            }
            return;
        }
        const std::string alt = wal + kAltJournalSuffix;
        if ((walBytes > 0 || fileSize(alt) > 0) && !journalHeaderValid(wal)) {
            const std::string target = freeName(wal, ".unreadable-");
            if (fileExists(alt)) std::rename(alt.c_str(), (target + kAltJournalSuffix).c_str());
            if (std::rename(wal.c_str(), target.c_str()) == 0)
                ENG_LOGW(
                    "UserDefault: the journal %s cannot be read; kept it as %s, the store opens without it",
                    wal.c_str(), target.c_str());
            else
                ENG_LOGE("UserDefault: cannot move %s aside: %s", wal.c_str(), std::strerror(errno));
        }
    }

    // One process owns the store: a second copy of the game gets the lock refused. False only
    // when another process holds it.
    bool lockStore() {
        lockFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (lockFd < 0) return true;  // not there yet, or unreadable: SQLite reports it
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return true;
        const bool held = errno == EWOULDBLOCK;
        ::close(lockFd);
        lockFd = -1;
        return !held;
    }

    void runInMemory(const char* why) {
        ENG_LOGE("UserDefault: %s %s; values live in memory only this run", path.c_str(), why);
        if (!openFile(":memory:", Mode::Memory)) ENG_LOGE("UserDefault: no store at all");
    }

    // Serves a store that cannot be written: its values, with changes kept in memory.
    bool openReadOnly(const std::string& whyNotWritable) {
        if (!openFile(path, Mode::Read) && (failedCheck || isDamage(openError) || fileExists(path + "-wal") ||
                                            !openFile(path, Mode::ReadImmutable)))
            return false;
        auto kept = std::move(values);
        close();
        if (!openFile(":memory:", Mode::Memory)) ENG_LOGE("UserDefault: no store at all");
        values = std::move(kept);
        ENG_LOGE(
            "UserDefault: %s can be read but not written (%s): its values are used, and nothing changed this "
            "run will be saved",
            path.c_str(), whyNotWritable.c_str());
        return true;
    }

    bool openWritable() {
        std::vector<std::string> created;
        for (const char* side : {"-wal", "-wal-alt", "-shm"})
            if (!fileExists(path + side)) created.push_back(path + side);
        const bool opened = openFile(path, Mode::Write);
        if (opened && sqlite3_db_readonly(db, "main") == 1) {
            openError = SQLITE_READONLY;
            openMessage = "the file is read-only";
            close();
            values.clear();
        }
        if (!db) {
            // SQLite makes the journal and its index with the store file's mode: made for a
            // read-only file, they would stay read-only once the file is writable again.
            for (const auto& file : created) std::remove(file.c_str());
            return false;
        }
        persistent = true;
        if (lockFd < 0 && !lockStore())
            ENG_LOGW("UserDefault: %s was opened by another process at the same time", path.c_str());
        sqlite3_wal_hook(
            db,
            [](void* self, sqlite3*, const char*, int frames) {
                auto* impl = static_cast<Impl*>(self);
                // A commit adds frames; no more than after the last one means this commit
                // restarted the journal from its start, over frames already copied: its new
                // header gets synced at once.
                unsigned work = frames <= impl->journalFrames ? Checkpointer::kSyncJournal : 0u;
                if (frames >= kCheckpointFrames) work |= Checkpointer::kCopy;
                impl->journalFrames = frames;
                if (work) impl->checkpointer.request(work);
                return SQLITE_OK;
            },
            this);
        checkpointer.start(path);
        return true;
    }

    // Side files left read-only beside a store that can be written (by an earlier run on a
    // read-only file) would fail every write: they get the store file's mode back.
    void mendSideFileModes() {
        struct stat st {};
        if (::access(path.c_str(), W_OK) != 0 || ::stat(path.c_str(), &st) != 0) return;
        for (const char* side : {"-wal", "-wal-alt", "-shm"}) {
            const std::string file = path + side;
            if (!fileExists(file) || ::access(file.c_str(), W_OK) == 0) continue;
            if (::chmod(file.c_str(), st.st_mode & 07777) == 0)
                ENG_LOGW("UserDefault: %s was read-only beside a writable store; made it writable",
                         file.c_str());
            else
                ENG_LOGE("UserDefault: %s is read-only and cannot be changed: %s", file.c_str(),
                         std::strerror(errno));
        }
    }

    void open() {
        makeDirs(parentOf(path));
        keepWhatWouldBeDropped();
        mendSideFileModes();
        if (!lockStore()) return runInMemory("is in use by another process");
        if (openWritable()) return;
        if (openError == SQLITE_BUSY || openError == SQLITE_LOCKED) {
            // Another process holds the store: it is sound, so it is left where it is.
            return runInMemory("is in use by another process");
        }
        if (!failedCheck && !isDamage(openError)) {
            if (!fileExists(path)) return runInMemory("cannot be created");
            const std::string why = openMessage.empty() ? "cannot open it" : openMessage;
            if (openReadOnly(why)) return;
            if (!failedCheck && !isDamage(openError))
                return runInMemory("cannot be read and is left as it is");
        }
        moveAside();
        if (lockFd >= 0) ::close(lockFd);  // it locks the file just moved aside
        lockFd = -1;
        if (openWritable()) return;
        runInMemory("cannot be created");
    }

    void reportWrite(const char* what) {
        if (reportedWriteError) return;
        reportedWriteError = true;
        ENG_LOGE(
            "UserDefault: %s failed on %s: %s; nothing is saved until a commit succeeds again (changes are "
            "kept "
            "in memory and written then)",
            what, path.c_str(), db ? sqlite3_errmsg(db) : "no store");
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
            for (size_t i = 0; i < dirtyCount; ++i) writeRow(dirty[i]);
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
        // A change set is a few keys (a day's rollover some twenty): a scan beats a hash set,
        // which would allocate a node for every key and free it again at each commit.
        const auto end = dirty.begin() + static_cast<std::ptrdiff_t>(dirtyCount);
        if (std::find(dirty.begin(), end, key) == end) {
            if (dirtyCount == dirty.size()) dirty.emplace_back();
            dirty[dirtyCount++].assign(key);
        }
        if (gBatchDepth > 0) {
            rowsDeferred = true;
            return;
        }
        if (ensureTransaction()) writeRow(key);
    }

    // Writes the rows a batch left for its commit. A transaction that cannot start leaves them
    // to the re-write of every changed key when one can.
    void writeDeferredRows() {
        if (!rowsDeferred) return;
        rowsDeferred = false;
        if (!ensureTransaction()) return;
        for (size_t i = 0; i < dirtyCount; ++i) writeRow(dirty[i]);
    }

    // True when every change so far is in the store file's journal.
    bool commitNow() {
        writeDeferredRows();
        if (!inTransaction) {
            if (restagePending && ensureTransaction()) return commitNow();
            return db && !restagePending && persistent && !commitFailed;
        }
        if (gBeforeCommitHook) gBeforeCommitHook(++gCommitCount);
        if (gCommitsFail) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (step(commit)) {
            inTransaction = false;
            dirtyCount = 0;
            reportedWriteError = false;
            commitFailed = false;
            return persistent;
        }
        reportWrite("commit");
        commitFailed = true;
        if (sqlite3_get_autocommit(db)) {
            // SQLite rolled the transaction back: write the changed keys again next time.
            inTransaction = false;
            restagePending = true;
        }
        return false;
    }

    const Stored* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    // T is int64_t, double or std::string_view. A key that keeps its kind is written over in
    // place: a text keeps its buffer, so the setters of known keys allocate nothing.
    template <class T>
    void set(std::string_view key, T v) {
        using Kind = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
        auto it = values.find(key);
        if (it == values.end())
            values.emplace(std::string(key), Stored(Kind(v)));
        else if (auto* same = std::get_if<Kind>(&it->second))
            *same = v;
        else
            it->second = Stored(Kind(v));
        change(key);
    }
};

UserDefault::UserDefault(const std::string& path) : impl_(new Impl) {
    sqlitemem::install();
    impl_->path = path;
    impl_->open();
}

UserDefault::~UserDefault() {
    delete impl_;
}

UserDefault* UserDefault::getInstance() {
    if (!gInstance) gInstance = new UserDefault(getStorePath());
    return gInstance;
}

void UserDefault::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

void UserDefault::setStorePath(const std::string& path) {
    if (gInstance)
        ENG_LOGW("UserDefault: store path set while the store is open; takes effect after destroyInstance");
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

void UserDefault::setBoolForKey(std::string_view key, bool value) {
    impl_->set(key, int64_t(value ? 1 : 0));
}
void UserDefault::setIntegerForKey(std::string_view key, int value) {
    impl_->set(key, int64_t(value));
}
void UserDefault::setFloatForKey(std::string_view key, float value) {
    impl_->set(key, double(value));
}
void UserDefault::setDoubleForKey(std::string_view key, double value) {
    impl_->set(key, value);
}
void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    impl_->set(key, value);
}

void UserDefault::deleteValueForKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    impl_->values.erase(it);
    impl_->change(key);
}

bool UserDefault::flush() {
    if (gBatchDepth == 0) return impl_->commitNow();
    return impl_->db && isPersistent();
}

void UserDefault::checkpoint() {
    flush();
    if (impl_->persistent && impl_->db)
        impl_->checkpointer.request(Checkpointer::kSyncJournal | Checkpointer::kCopy);
}

void UserDefault::waitForBackgroundCheckpoint() {
    impl_->checkpointer.waitIdle();
}

UserDefault::Batch::Batch() {
    ++gBatchDepth;
}

UserDefault::Batch::~Batch() {
    commit();
}

bool UserDefault::Batch::commit() {
    if (!open_) return true;
    open_ = false;
    if (--gBatchDepth == 0 && gInstance) return gInstance->flush();
    return !gInstance || gInstance->isPersistent();
}

void UserDefault::setBeforeCommitHookForTesting(void (*hook)(int)) {
    gBeforeCommitHook = hook;
}

void UserDefault::setCommitsFailForTesting(bool fail) {
    gCommitsFail = fail;
}

bool UserDefault::isKeyPresent(std::string_view key) {
    return impl_->find(key) != nullptr;
}

bool UserDefault::isPersistent() const {
    return impl_->persistent && !impl_->commitFailed;
}

}  // namespace eng
