#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/CharactorData.hpp"
#include "persistence/Player_Data.hpp"
#include "platform/core/Result.hpp"

namespace game {

// Reads and writes the two save files in platform::DataFolder::Current(): the level file
// "/Data.fun" and the outfit file "/Char.fun". Holds no state of its own; every load reads the
// file anew and hands the caller a new record. Saves replace the file atomically (a crash leaves
// the old or the new file); a failed save logs one exception entry that says what is on disk.
// A file that holds no readable record (or a level below 1) is damage: it is moved aside as
// "<name>.corrupt-<unix time>" with a warning and loads as none, so the caller starts fresh and
// the old bytes stay for recovery. A file that is there but cannot be read (permissions, an I/O
// error, not a regular file) is not damage: one exception entry, it loads as none, and the data
// folder leaves it alone for the rest of the run, so no save writes over it.
class DataManager {
public:
    // Both saves return whether the record is in the file now.
    static bool Save(const Player_Data& level);
    static std::optional<Player_Data> Load();
    static bool SaveCharactorData(const CharactorData& cd);
    static std::optional<CharactorData> LoadCharactorData();
    // Deletes the outfit file, then the level file; a failure is logged and stops there. Without
    // a data folder there is nothing to delete.
    static void Reset();

    // No outfit file has been here yet: neither the file nor a damaged one kept aside.
    static bool NoOutfitYet();

    static constexpr const char* kLevelFileName = "Data.fun";
    static constexpr const char* kOutfitFileName = "Char.fun";
    static std::string LevelFilePath();
    static std::string OutfitFilePath();

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // What a level file and an outfit file must hold to be loaded; an error says why not. A level
    // record the game could never have written (the first level is 1) is damage too.
    static platform::Result<Player_Data> DecodeLevelFile(std::span<const std::uint8_t> bytes);
    static platform::Result<CharactorData> DecodeOutfitFile(std::span<const std::uint8_t> bytes);
};

}  // namespace game
