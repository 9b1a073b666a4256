#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/ProgressFile.hpp"
#include "platform/core/Result.hpp"

namespace platform {
class DataFolder;
}

namespace game {

// A player's progress (the level, the outfit and the preferences) out of a data folder into one
// progress file (ProgressFile) and into another folder from one. Every part is read with the
// decoders the game reads its saves with, and an import checks them all before it replaces
// anything. Holding the folder (its lock) is the caller's business. Stateless.
class ProgressTransfer {
public:
    // What the progress holds, for the player to see what moved.
    struct Summary {
        std::int32_t level = 1;
        double coins = 0;
        std::size_t characters = 0;  // owned
        std::string selected;
        // "level 3, 120 coins, 2 characters"
        std::string Text() const;
    };
    struct Checked {
        ProgressFile::Contents contents;
        Summary summary;
    };

    // The progress file of the folder's saves. An error when there is no progress to export
    // (no level or outfit file yet) or a save cannot be read; a setting that the game would not
    // use is left out, as the game leaves it out (the rest goes).
    static platform::Result<std::vector<std::uint8_t>> Export(const platform::DataFolder& folder,
                                                              Summary* summary = nullptr);
    // The file and every part of it checked; an error says what is wrong in a few words.
    static platform::Result<Checked> Check(std::span<const std::uint8_t> bytes);
    // Puts checked progress in the folder: each of its files that is there is first copied aside
    // as "<file>.replaced-<unixTime>", then the three are replaced, each atomically. The paths of
    // the copies; an error when the folder cannot take them, and the files replaced by then are
    // put back as they were.
    static platform::Result<std::vector<std::string>> Import(const platform::DataFolder& folder,
                                                             const Checked& progress, std::int64_t unixTime);
};

}  // namespace game
