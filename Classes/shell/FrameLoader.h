#pragma once
// Loads a list of resources into the engine's and framework's caches, one entry per frame, so
// the title screen keeps drawing while they are read. It owns itself while loading and is
// deleted once its completion callback has run (at the end of that frame's tick).
#include <functional>
#include <string>
#include <vector>

// Loader kind of an entry, 0 to 10; the kinds without a loader load nothing.
using kFrameLoaderType = int;

class FrameLoader {
public:
    static constexpr kFrameLoaderType kParticle = 1;  // particle definition file
    static constexpr kFrameLoaderType kMusic = 4;
    static constexpr kFrameLoaderType kSound = 5;
    static constexpr kFrameLoaderType kPng = 7;
    static constexpr kFrameLoaderType kJpg = 8;
    static constexpr kFrameLoaderType kSkeleton = 10;
    static constexpr int kKindCount = 11;

    struct Entry {
        std::string path;
        kFrameLoaderType kind = 0;
    };

    // Made with new; load() hands it to itself.
    FrameLoader() = default;
    FrameLoader(const FrameLoader&) = delete;
    FrameLoader& operator=(const FrameLoader&) = delete;

    void add(const std::string& path, kFrameLoaderType kind);
    // No entries: completes (and deletes itself) at once. Already loading: nothing. Otherwise
    // loads one entry per frame on the director's scheduler.
    void load();

    // Loads the entry at the current position by its kind, then reports progress.
    void syncLoad();
    // Calls the completion callback and drops both callbacks; the loader goes after the tick.
    void onLoaderCompleted();

    std::function<void()> completed;
    std::function<void()> progress;

    const std::vector<Entry>& getEntries() const { return entries_; }
    // The entry loading now (or loaded last, inside the progress callback).
    int getPosition() const { return position_; }
    bool isLoading() const { return loading_; }

    // Loads one resource of a kind into its cache.
    static void loadOne(const std::string& path, kFrameLoaderType kind);

private:
    ~FrameLoader() = default;
    void update(float dt);

    std::vector<Entry> entries_;
    bool loading_ = false;
    int position_ = 0;
};
