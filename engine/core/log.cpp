/*
 * Sends each log line to up to three places: stderr, an open file and an in-memory ring. Info,
 * Warning and Error all go through Write, which also numbers the line. The query methods read the
 * ring alone, so they miss lines that have been pushed out or cleared. To see what an action
 * logged, take NextSequence before it and pass that to Since afterwards.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {

struct LogState {
    std::deque<LogEntry> ring;
    uint64_t next = 0;
    bool toStderr = true;
    LogLevel minStderr = LogLevel::Info;
    std::FILE* file = nullptr;
};

// Built on first use, so logging works even from static initialisers in other source files.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The level filter applies to stderr alone; the file and the ring get every level. It relies
    // on the enum's order from Info up to Error.
    if (s.toStderr && level >= s.minStderr) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
        // Flushed line by line so that the file is up to date if the program dies.
        std::fflush(s.file);
    }
    s.ring.push_back({level, std::string(message), s.next++});
    if (s.ring.size() > kRingCapacity) s.ring.pop_front();
}

void Log::SetStderr(bool on) {
    State().toStderr = on;
}
void Log::SetMinStderrLevel(LogLevel level) {
    State().minStderr = level;
}

bool Log::OpenFile(const std::string& path) {
    // Closes the earlier file first, so a failed open leaves no file sink at all.
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

// A reference to the live ring: a later Write changes it and invalidates iterators.
const std::deque<LogEntry>& Log::Ring() {
    return State().ring;
}
// The sequence counter keeps running, so numbers taken before the clear still work with Since.
void Log::ClearRing() {
    State().ring.clear();
}
uint64_t Log::NextSequence() {
    return State().next;
}

std::vector<LogEntry> Log::Since(uint64_t sequence) {
    std::vector<LogEntry> out;
    for (const LogEntry& e : State().ring)
        if (e.sequence >= sequence) out.push_back(e);
    return out;
}

// The level must match exactly: an Error line does not count when asking for Warning.
bool Log::Contains(std::string_view text, LogLevel level) {
    for (const LogEntry& e : State().ring)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t Log::Count(LogLevel level) {
    size_t n = 0;
    for (const LogEntry& e : State().ring) n += e.level == level;
    return n;
}

}  // namespace eng
