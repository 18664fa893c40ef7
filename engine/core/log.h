// The log facility: info, warning and error lines to stderr, an optional file and an in-memory ring that
// tests and the developer console read. Messages are UTF-8 and may carry colour markup such as "<color=red>".
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    uint64_t sequence;  // increases by one per line, for "what was logged since"
};

class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks. stderr is on by default; tests turn it off to keep their output readable.
    static void SetStderr(bool on);
    static void SetMinStderrLevel(LogLevel level);
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // The ring keeps the newest lines only.
    static const std::deque<LogEntry>& Ring();
    static void ClearRing();
    static uint64_t NextSequence();
    static std::vector<LogEntry> Since(uint64_t sequence);
    static bool Contains(std::string_view text, LogLevel level);
    static size_t Count(LogLevel level);

    static constexpr size_t kRingCapacity = 2000;
};

const char* LogLevelName(LogLevel level);

}  // namespace eng
