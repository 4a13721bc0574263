#pragma once
// Runs one FrameLoader over the resource list and reports its progress as a percentage.
// Made with new by the title form; start() hands it to its loader, which deletes it once the
// finished callback has run.
#include <functional>

class LoadResourceProcessor {
public:
    LoadResourceProcessor() = default;
    LoadResourceProcessor(const LoadResourceProcessor&) = delete;
    LoadResourceProcessor& operator=(const LoadResourceProcessor&) = delete;

    // Fills a loader from ResourceManager and starts it. Progress is position x 100 / count,
    // position of the entry just loaded counted from 0.
    void start();

    std::function<void()> finished;
    std::function<void(float)> progress;

private:
    ~LoadResourceProcessor() = default;
};
