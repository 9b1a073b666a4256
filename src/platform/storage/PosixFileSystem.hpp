/*
 * Declares the POSIX side of the FileSystem interface, which reports failures through return
 * values.
 */
#pragma once
#include "platform/storage/FileSystem.hpp"

namespace platform {

// FileSystem on POSIX calls. Stateless; FileSystem::Real() hands out one instance that lives
// for the whole program.
class PosixFileSystem : public FileSystem {
public:
    Status CreateFolders(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsRegularFile(const std::string& path) override;
    // Success with more than maxBytes bytes in `out` means the file is too large, so callers must
    // check the size as well as the Status.
    Status ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override;
    // The caller must pass `fd` to CloseFile and rename or remove `tempPath`.
    Status CreateTemp(const std::string& nearPath, int& fd, std::string& tempPath) override;
    Status WriteAll(int fd, std::span<const std::uint8_t> bytes) override;
    Status SyncFile(int fd) override;
    Status CloseFile(int fd) override;
    Status Rename(const std::string& from, const std::string& to) override;
    Status SyncFolder(const std::string& folder) override;
    Status Remove(const std::string& path) override;
    Status List(const std::string& folder, std::vector<std::string>& names) override;
};

}  // namespace platform
