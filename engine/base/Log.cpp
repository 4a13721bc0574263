/*
 * Drops messages below a global level and hands the rest to one replaceable sink, stderr by
 * default. Formatted messages also end in `logMessage`, which holds the mutex while the sink runs,
 * so sink calls never overlap. A sink must therefore not log or replace the sink itself: the mutex
 * is not recursive.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

void writeToStderr(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
}

// Function-local statics are built on first use, so logging works even during other files' static
// initialisation.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkRef() {
    static LogSink sink = writeToStderr;
    return sink;
}
std::atomic<LogLevel> g_level{LogLevel::Info};

}  // namespace

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink old = std::move(sinkRef());
    // An empty sink brings back the stderr writer, so there is always something to call.
    sinkRef() = sink ? std::move(sink) : LogSink(writeToStderr);
    return old;
}

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }

void logMessage(LogLevel level, std::string_view text) {
    if (level < g_level) return;
    std::lock_guard lock(sinkMutex());
    sinkRef()(level, text);
}

void logf(LogLevel level, const char* format, ...) {
    if (level < g_level) return;
    char stackBuf[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up `args`; a second pass needs its own copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        logMessage(level, format);
        return;
    }
    // `n` excludes the terminator: 511 characters still fit, 512 take the heap path.
    if (static_cast<size_t>(n) < sizeof stackBuf) {
        va_end(copy);
        logMessage(level, std::string_view(stackBuf, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    logMessage(level, big);
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace eng
