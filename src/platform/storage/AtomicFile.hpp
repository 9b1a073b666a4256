#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Status.hpp"
#include "platform/storage/FileSystem.hpp"

namespace platform {

// Whole-file replacement that a crash cannot tear: the bytes go to a temporary file in the same
// folder, are flushed to disk, renamed over the old file, and the folder is flushed. Until the
// rename the old file stands untouched; after it the new one does. A failed step removes the
// temporary file and is reported; the caller logs it (one exception entry). Stateless.
class AtomicFile {
public:
    // `inPlace`, when given, tells a failure after the rename (the new file stands, but the
    // folder could not be flushed) from one before it (the old file, if any, stands).
    static Status Write(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                        bool* inPlace = nullptr);
    static Status Write(const std::string& path, std::span<const std::uint8_t> bytes) {
        return Write(FileSystem::Real(), path, bytes);
    }

    // Why a file is kept aside: it is damaged ("corrupt"), or another replaced it ("replaced").
    enum class Aside { damaged, replaced };

    // Keeps a damaged file for recovery: renames it to "<path>.corrupt-<unixTime>" (with "-2",
    // "-3"... when that name is taken, so an earlier copy is never overwritten).
    static Status MoveAside(FileSystem& fs, const std::string& path, std::int64_t unixTime,
                            std::string& movedTo);
    // The same, for a file that stays where it is: its bytes are written to such a name
    // ("<path>.replaced-<unixTime>" for one about to be replaced).
    static Status CopyAside(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                            std::int64_t unixTime, std::string& copiedTo, Aside why = Aside::damaged);
    // What the names of the copies of `path` kept aside begin with.
    static std::string AsidePrefix(const std::string& path, Aside why = Aside::damaged) {
        return path + (why == Aside::damaged ? ".corrupt-" : ".replaced-");
    }

    // The folder part of a path ("." when there is none).
    static std::string FolderOf(const std::string& path);
};

}  // namespace platform
