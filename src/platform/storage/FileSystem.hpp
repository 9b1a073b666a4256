#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.hpp"

namespace platform {

// The few file operations that storage needs, one call per step, so a test can put a fake in
// between and fail or "crash" at any step. Real() is the operating system's; it lives for the
// whole program. Every failure comes back as an Status naming the path and the reason.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    static FileSystem& Real();

    // mkdir -p; an existing folder is fine.
    virtual Status CreateFolders(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // A regular file itself, not a link to one.
    virtual bool IsRegularFile(const std::string& path) = 0;
    // Reads the whole file; of a file larger than maxBytes only the first maxBytes + 1 bytes, so
    // the caller can tell it is too large. A file that cannot be opened or read, or that is not a
    // regular file (a FIFO would block, a folder has no bytes), is an error and nothing is kept.
    virtual Status ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) = 0;
    // Creates a new, empty file named `nearPath` + kTempMarker + six characters, open for writing.
    virtual Status CreateTemp(const std::string& nearPath, int& fd, std::string& tempPath) = 0;
    virtual Status WriteAll(int fd, std::span<const std::uint8_t> bytes) = 0;
    virtual Status SyncFile(int fd) = 0;
    virtual Status CloseFile(int fd) = 0;
    // Replaces `to` in one step.
    virtual Status Rename(const std::string& from, const std::string& to) = 0;
    virtual Status SyncFolder(const std::string& folder) = 0;
    // A file that is not there is no error.
    virtual Status Remove(const std::string& path) = 0;
    // The names of the entries of a folder ("." and ".." left out), in no particular order.
    virtual Status List(const std::string& folder, std::vector<std::string>& names) = 0;

    static constexpr std::string_view kTempMarker = ".tmp-";
    // Whether a file name is one that CreateTemp makes; of a file named `file`.
    static bool IsTempName(std::string_view name);
    static bool IsTempNameOf(std::string_view name, std::string_view file);
};

}  // namespace platform
