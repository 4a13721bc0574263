#pragma once
// Helpers of the framework-core tests: capture the log, point the file utilities at a folder,
// write fixture files and step the headless director.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace fwtest {

// Keeps every log line of at least Warn while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level >= eng::LogLevel::Warn) lines.emplace_back(text);
        });
    }
    ~LogCapture() { eng::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    eng::LogSink previous_;
};

// A fresh folder under the system temp folder, used as the only search path; removed at the end.
class TempData {
public:
    explicit TempData(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("mordavel-fw-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::FileUtils::getInstance()->setSearchPaths({dir_.string() + "/"});
        eng::FileUtils::getInstance()->purgeCachedEntries();
    }
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::FileUtils::getInstance()->purgeCachedEntries();
    }
    void write(const std::string& relative, const std::string& text) const {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        eng::FileUtils::getInstance()->purgeCachedEntries();
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The packaged data folder of the build as the only search path.
inline void usePackagedData() {
    eng::FileUtils::getInstance()->setSearchPaths({std::string(MORDAVEL_DATA_DIR) + "/"});
    eng::FileUtils::getInstance()->purgeCachedEntries();
}

inline void stepFrames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance()->stepFrame(dt);
}

}  // namespace fwtest
