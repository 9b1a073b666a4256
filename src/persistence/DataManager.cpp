#include "persistence/DataManager.hpp"

#include <cstdint>
#include <vector>

#include "persistence/SaveCodec.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"

namespace game {

using platform::AtomicFile;
using platform::DataFolder;
using platform::Status;
using platform::Log;

namespace {

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const DataFolder& folder = DataFolder::Current();
    Status status = folder.Ensure();
    if (status) status = AtomicFile::Write(folder.fs(), path, bytes);
    if (!status) Log::Exception("Save failed, the previous file is kept: " + status.message());
}

void MoveAside(const std::string& path, const std::string& reason) {
    std::string movedTo;
    const Status moved =
        AtomicFile::MoveAside(DataFolder::Current().fs(), path, platform::Clock::NowUnixSeconds(), movedTo);
    if (!movedTo.empty()) {
        Log::Warning("Damaged save " + path + " (" + reason + ") moved aside as " + movedTo +
                     "; starting afresh");
    } else {
        Log::Exception("Damaged save " + path + " (" + reason +
                       ") could not be moved aside: " + moved.message());
    }
}

// The record in the file; none when there is no file or it holds no such record.
template <class Record, class Decode>
std::optional<Record> ReadFile(const std::string& path, Decode decode) {
    const DataFolder& folder = DataFolder::Current();
    platform::FileSystem& fs = folder.fs();
    if (folder.path().empty() || !fs.Exists(path)) return std::nullopt;  // no folder: nothing saved yet
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (Status read = fs.ReadAll(path, DataManager::kMaxFileBytes, bytes); !read) {
        error = read.message();
    } else if (auto record = decode(bytes, error)) {
        return record;
    }
    MoveAside(path, error);
    return std::nullopt;
}

}  // namespace

std::string DataManager::LevelFilePath() { return DataFolder::Current().path() + "/Data.fun"; }
std::string DataManager::OutfitFilePath() { return DataFolder::Current().path() + "/Char.fun"; }

void DataManager::Save(const Player_Data& level) {
    WriteFile(LevelFilePath(), SaveCodec::EncodeLevel(level));
}

std::optional<Player_Data> DataManager::Load() {
    Log::Info("LOAD");
    return ReadFile<Player_Data>(LevelFilePath(), [](const auto& bytes, std::string& error) {
        return SaveCodec::DecodeLevel(bytes, error);
    });
}

void DataManager::SaveCharactorData(const CharactorData& cd) {
    WriteFile(OutfitFilePath(), SaveCodec::EncodeOutfit(cd));
}

std::optional<CharactorData> DataManager::LoadCharactorData() {
    return ReadFile<CharactorData>(OutfitFilePath(), [](const auto& bytes, std::string& error) {
        return SaveCodec::DecodeOutfit(bytes, error);
    });
}

void DataManager::Reset() {
    platform::FileSystem& fs = DataFolder::Current().fs();
    for (const std::string& path : {OutfitFilePath(), LevelFilePath()}) {
        if (Status removed = fs.Remove(path); !removed) {
            Log::Exception(removed.message());
            return;
        }
    }
}

}  // namespace game
