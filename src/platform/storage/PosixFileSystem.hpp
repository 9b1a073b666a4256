#pragma once
#include "platform/storage/FileSystem.hpp"

namespace platform {

// FileSystem on POSIX calls. Stateless; FileSystem::Real() hands out one instance that lives
// for the whole program.
class PosixFileSystem : public FileSystem {
public:
    IoStatus CreateFolders(const std::string& path) override;
    bool Exists(const std::string& path) override;
    IoStatus ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override;
    IoStatus CreateTemp(const std::string& nearPath, int& fd, std::string& tempPath) override;
    IoStatus WriteAll(int fd, std::span<const std::uint8_t> bytes) override;
    IoStatus SyncFile(int fd) override;
    IoStatus CloseFile(int fd) override;
    IoStatus Rename(const std::string& from, const std::string& to) override;
    IoStatus SyncFolder(const std::string& folder) override;
    IoStatus Remove(const std::string& path) override;
};

}  // namespace platform
