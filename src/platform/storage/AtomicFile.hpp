#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/storage/FileSystem.hpp"
#include "platform/core/Status.hpp"

namespace platform {

// Whole-file replacement that a crash cannot tear: the bytes go to a temporary file in the same
// folder, are flushed to disk, renamed over the old file, and the folder is flushed. Until the
// rename the old file stands untouched; after it the new one does. A failed step removes the
// temporary file and is reported; the caller logs it (one exception entry). Stateless.
class AtomicFile {
public:
    static Status Write(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes);
    static Status Write(const std::string& path, std::span<const std::uint8_t> bytes) {
        return Write(FileSystem::Real(), path, bytes);
    }

    // Keeps a damaged file for recovery: renames it to "<path>.corrupt-<unixTime>" (with "-2",
    // "-3"... when that name is taken, so an earlier copy is never overwritten).
    static Status MoveAside(FileSystem& fs, const std::string& path, std::int64_t unixTime,
                              std::string& movedTo);

    // The folder part of a path ("." when there is none).
    static std::string FolderOf(const std::string& path);
};

}  // namespace platform
