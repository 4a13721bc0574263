#pragma once
// The engine's log: printf-style lines with a level. Tests swap the sink to capture lines.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink (the default writes to stderr); returns the previous one.
LogSink setLogSink(LogSink sink);
// Lines below this level are dropped before formatting.
void setLogLevel(LogLevel level);
LogLevel logLevel();

void logMessage(LogLevel level, std::string_view text);
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

const char* logLevelName(LogLevel level);

}  // namespace eng

#define ENG_LOGD(...) ::eng::logf(::eng::LogLevel::Debug, __VA_ARGS__)
#define ENG_LOGI(...) ::eng::logf(::eng::LogLevel::Info, __VA_ARGS__)
#define ENG_LOGW(...) ::eng::logf(::eng::LogLevel::Warn, __VA_ARGS__)
#define ENG_LOGE(...) ::eng::logf(::eng::LogLevel::Error, __VA_ARGS__)
