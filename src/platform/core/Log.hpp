#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Exception };

struct LogEntry {
    double time;  // game time, seconds
    LogLevel level;
    std::string text;
};

// The game's log. Lines go to standard output as "<game time, 3 decimals> <LEVEL> <text>",
// optionally to a file in the same form, and to a memory sink that tests read.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    static std::string Format(const LogEntry& entry);
    static const char* LevelName(LogLevel level);

    static void SetStdout(bool on) { stdout_ = on; }
    // Appends to the file; false (and no file sink) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Memory sink for tests: off by default so long runs do not grow.
    static void CaptureToMemory(bool on);
    static const std::vector<LogEntry>& Captured() { return captured_; }
    static void ClearCaptured() { captured_.clear(); }
    static std::size_t Count(LogLevel level);

private:
    static inline bool stdout_ = true;
    static inline bool capture_ = false;
    static inline std::FILE* file_ = nullptr;
    static inline std::vector<LogEntry> captured_;
    static inline std::size_t counts_[3] = {0, 0, 0};
};

}  // namespace platform
