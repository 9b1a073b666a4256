#pragma once
#include <optional>
#include <string>

#include "persistence/CharactorData.hpp"
#include "persistence/Player_Data.hpp"

namespace game {

// Reads and writes the two save files in platform::DataFolder::Current(): the level file
// "/Data.fun" and the outfit file "/Char.fun". Holds no state; every load reads the file anew
// and hands the caller a new record. Saves replace the file atomically (a crash leaves the old
// or the new file); a failed save logs one exception entry and leaves the old file. A file that
// holds no readable record is moved aside as "<name>.corrupt-<unix time>" with a warning and
// loads as none, so the caller starts fresh and the old bytes stay for recovery.
class DataManager {
public:
    static void Save(const Player_Data& level);
    static std::optional<Player_Data> Load();
    static void SaveCharactorData(const CharactorData& cd);
    static std::optional<CharactorData> LoadCharactorData();
    // Deletes the outfit file, then the level file; a failure is logged and stops there.
    static void Reset();

    static std::string LevelFilePath();
    static std::string OutfitFilePath();

    static constexpr std::size_t kMaxFileBytes = 1 << 20;
};

}  // namespace game
