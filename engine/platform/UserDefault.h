#pragma once
// The engine's shared key-value store: typed values under text keys, kept in an SQLite file in
// the writable folder (one table, WAL journal).
//
// Reads are served from memory. Setters write through to the file inside an open transaction;
// `flush` commits it, so every flushed value survives a crash of the process, and a crash never
// leaves a half-written store. Changes that belong together go inside a `Batch`: they commit
// at its end, as one, whatever the code inside flushes; a key changed in a batch is written to
// the file once, at that commit.
//
// Only a damaged store (not a database, corrupt, failing its integrity check) or another
// program's database (no "kv" table of ours) is moved aside (kept, never deleted) for a fresh
// one. A store that can be read but not written is served
// as it is, with changes kept in memory for the run. Whatever is replaced or ignored at open
// (an empty file, an unreadable journal) is kept beside it, with a log line.
//
// The game's thread never syncs the disk: a flush only writes the journal, and a worker thread
// with its own connection syncs it and copies it into the file in the background; `checkpoint`
// asks it for a complete copy for when the app may be stopped.
//
// Kinds convert on read: an integer read of a text key parses its digits, a text read of a
// number gives its decimal text; a key that is absent gives the caller's default.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Commits what is pending, closes the file and frees the shared instance; the next
    // getInstance opens the store again.
    static void destroyInstance();
    // The store file; takes effect on the next open (before first use, or after
    // destroyInstance). "" means the default "<writable path>/UserDefault.sqlite".
    static void setStorePath(const std::string& path);
    static std::string getStorePath();

    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    float getFloatForKey(std::string_view key, float defaultValue = 0.f);
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0);
    std::string getStringForKey(std::string_view key, const std::string& defaultValue = "");

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, std::string_view value);

    void deleteValueForKey(std::string_view key);
    // Commits every change since the last flush as one durable transaction; inside a Batch it
    // waits for the batch's end. Returns false when the commit failed or the store keeps changes
    // in memory only; inside a Batch it commits nothing and answers whether the store can write.
    bool flush();
    // Commits what is pending (outside a Batch) and has the worker sync the journal and copy it
    // into the store file, synced: for when the app goes to the background and may be stopped
    // without notice. Returns at once; waitForBackgroundCheckpoint waits for it.
    void checkpoint();
    // Waits until the background worker has run the checkpoints asked of it (for tests).
    void waitForBackgroundCheckpoint();

    // Changes made while a Batch lives (on the shared store) commit once, when the outermost
    // Batch ends; a crash before then leaves none of them. Batches nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        // Ends this batch now; the outermost one commits and answers as flush does (a nested
        // one answers whether the store can write). The destructor then does nothing more.
        bool commit();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        bool open_ = true;
    };

    // Whether the key holds a value (tests and tools).
    bool isKeyPresent(std::string_view key);
    // False when changes are kept in memory only this run: no file could be opened or written,
    // or the last commit failed.
    bool isPersistent() const;

    // Test seams. The hook runs on the calling thread just before each commit reaches SQLite,
    // with the count of commits since the process started (1 first): a kill test ends the
    // process there. A failing store rolls every commit back as a full disk would.
    static void setBeforeCommitHookForTesting(void (*hook)(int commitNumber));
    static void setCommitsFailForTesting(bool fail);

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    struct Impl;
    explicit UserDefault(const std::string& path);
    ~UserDefault();

    Impl* impl_;
};

}  // namespace eng
