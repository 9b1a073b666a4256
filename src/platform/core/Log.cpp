/*
 * Sends each entry from Write to whichever sinks are on: standard output, a file and a memory
 * list. The state is static, so the whole program shares one log. Entries are counted before the
 * sinks are checked, so counts grow even with all of them off.
 */
#include "platform/core/Log.hpp"

#include "platform/core/Time.hpp"

namespace platform {

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Exception:
            return "EXCEPTION";
    }
    return "?";
}

std::string Log::Format(const LogEntry& entry) {
    char prefix[48];
    // At time 12.3456 a warning gets the prefix "12.346 WARN ".
    std::snprintf(prefix, sizeof prefix, "%.3f %s ", entry.time, LevelName(entry.level));
    return prefix + entry.text;
}

void Log::Write(LogLevel level, std::string_view text) {
    ++counts_[static_cast<int>(level)];
    LogEntry entry{Time::time(), level, std::string(text)};
    if (stdout_ || file_) {
        const std::string line = Format(entry);
        if (stdout_) std::printf("%s\n", line.c_str());
        if (file_) {
            std::fprintf(file_, "%s\n", line.c_str());
            // Flushed per line, so lines already logged survive a crash of the process.
            std::fflush(file_);
        }
    }
    // Moves the entry, so this comes after Format has read its text.
    if (capture_) captured_.push_back(std::move(entry));
}

bool Log::OpenFile(const std::string& path) {
    // Closed first, so a failed open leaves no file sink even if one was open before.
    CloseFile();
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Log::CloseFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Log::CaptureToMemory(bool on) {
    capture_ = on;
    if (!on) captured_.clear();
}

std::size_t Log::Count(LogLevel level) { return counts_[static_cast<int>(level)]; }

}  // namespace platform
