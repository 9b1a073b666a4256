/*
 * Carries level and outfit records between memory and disk through one write path and one read
 * path. A save encodes its record and passes the bytes to WriteFile; a load goes through ReadFile,
 * which decodes the bytes and hands content it rejects to MoveAside. The three helpers are linked
 * by the folder's left-alone mark: ReadFile or MoveAside sets it when a file must keep its bytes,
 * and from then on WriteFile refuses that path and ReadFile returns none without opening it.
 */
#include "persistence/DataManager.hpp"

#include <cstdint>
#include <vector>

#include "persistence/SaveCodec.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/SaveFailures.hpp"

namespace game {

using platform::AtomicFile;
using platform::DataFolder;
using platform::Log;
using platform::Status;

namespace {

// True means the new bytes are in the file; before false is returned, the cause has been logged
// and passed to SaveFailures.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const DataFolder& folder = DataFolder::Current();
    if (const std::string* why = folder.LeftAloneReason(path)) {
        Log::Warning("Not saved: " + path + " is left as it is (" + *why + ")");
        platform::SaveFailures::Report();
        return false;
    }
    // Asked before the write, because afterwards the file's presence no longer tells which failure
    // message is true.
    const bool existed = !folder.path().empty() && folder.fs().Exists(path);
    bool inPlace = false;
    Status status = folder.Ensure();
    if (status) status = AtomicFile::Write(folder.fs(), path, bytes, &inPlace);
    if (status) return true;
    // An error with inPlace set came after the new file took its place, so this counts as saved
    // and is not reported to SaveFailures.
    if (inPlace) {
        Log::Exception("Saved " + path + ", but a power cut could still undo it: " + status.message());
        return true;
    }
    Log::Exception(
        (existed ? "Save failed, the previous file is kept: " : "Save failed, nothing was written: ") +
        status.message());
    platform::SaveFailures::Report();
    return false;
}

void MoveAside(const std::string& path, const std::string& reason) {
    const DataFolder& folder = DataFolder::Current();
    std::string movedTo;
    const Status moved = AtomicFile::MoveAside(folder.fs(), path, platform::Clock::NowUnixSeconds(), movedTo);
    // The new name decides, not the status: once movedTo is filled the old bytes are out of the
    // way and a save may use the path.
    if (!movedTo.empty()) {
        Log::Warning("Damaged save " + path + " (" + reason + ") moved aside as " + movedTo +
                     "; starting afresh");
        return;
    }
    // Saving over it would lose the only copy of those bytes.
    folder.LeaveAlone(path, "damaged, and it could not be moved aside");
    Log::Exception("Damaged save " + path + " (" + reason + ") could not be moved aside: " + moved.message() +
                   "; this run plays on in memory and leaves it as it is");
}

// The record in the file; none when there is no file, it cannot be read, or it holds no record.
template <class Record, class Decode>
std::optional<Record> ReadFile(const std::string& path, Decode decode) {
    const DataFolder& folder = DataFolder::Current();
    platform::FileSystem& fs = folder.fs();
    // No folder: nothing saved yet. Left alone: this run already found it unreadable and said so.
    if (folder.path().empty() || folder.LeftAloneReason(path) || !fs.Exists(path)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // A failed read says nothing about the content, so the file is marked and stays where it is; a
    // decode error further down does show damage and moves it.
    if (Status read = fs.ReadAll(path, DataManager::kMaxFileBytes, bytes); !read) {
        folder.LeaveAlone(path, "it could not be read");
        Log::Exception("Cannot read " + path + " (" + read.message() +
                       "); this run plays on in memory and leaves it as it is");
        return std::nullopt;
    }
    // The limit is 1 << 20, or 1048576 bytes: a file of exactly that size goes on to the decoder,
    // one byte more is moved aside undecoded.
    if (bytes.size() > DataManager::kMaxFileBytes) {
        MoveAside(path, "larger than " + std::to_string(DataManager::kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    platform::Result<Record> record = decode(bytes);
    if (record) return std::move(record).value();
    MoveAside(path, record.message());
    return std::nullopt;
}

}  // namespace

platform::Result<Player_Data> DataManager::DecodeLevelFile(std::span<const std::uint8_t> bytes) {
    platform::Result<Player_Data> record = SaveCodec::DecodeLevel(bytes);
    // A record can decode without error and still be refused: level 0 becomes an error here, so
    // ReadFile moves the file aside, while level 1 passes.
    if (record && record->level < 1)
        return Status::Error("level " + std::to_string(record->level) + " is below the first level, 1");
    return record;
}

platform::Result<CharactorData> DataManager::DecodeOutfitFile(std::span<const std::uint8_t> bytes) {
    return SaveCodec::DecodeOutfit(bytes);
}

std::string DataManager::LevelFilePath() { return DataFolder::Current().FilePath(kLevelFileName); }
std::string DataManager::OutfitFilePath() { return DataFolder::Current().FilePath(kOutfitFileName); }

bool DataManager::Save(const Player_Data& level) {
    return WriteFile(LevelFilePath(), SaveCodec::EncodeLevel(level));
}

std::optional<Player_Data> DataManager::Load() {
    Log::Info("LOAD");
    return ReadFile<Player_Data>(LevelFilePath(), &DecodeLevelFile);
}

bool DataManager::SaveCharactorData(const CharactorData& cd) {
    return WriteFile(OutfitFilePath(), SaveCodec::EncodeOutfit(cd));
}

std::optional<CharactorData> DataManager::LoadCharactorData() {
    return ReadFile<CharactorData>(OutfitFilePath(), &DecodeOutfitFile);
}

bool DataManager::NoOutfitYet() {
    const DataFolder& folder = DataFolder::Current();
    const std::string path = OutfitFilePath();
    if (folder.path().empty()) return true;
    if (folder.fs().Exists(path)) return false;
    std::vector<std::string> names;
    if (!folder.fs().List(folder.path(), names)) return true;  // no folder to list: nothing was ever saved
    const std::string aside = AtomicFile::AsidePrefix(kOutfitFileName);
    for (const std::string& name : names) {
        // rfind from position 0 can match at the start of the name alone, so this tests the prefix
        // and accepts whatever follows it.
        if (name.rfind(aside, 0) == 0) return false;
    }
    return true;
}

void DataManager::Reset() {
    const DataFolder& folder = DataFolder::Current();
    if (folder.path().empty()) return;  // the paths would be "/Char.fun" and "/Data.fun"
    // The left-alone mark is not consulted here, so a file that saves refuse to overwrite is
    // deleted as well.
    for (const std::string& path : {OutfitFilePath(), LevelFilePath()}) {
        if (Status removed = folder.fs().Remove(path); !removed) {
            Log::Exception(removed.message());
            return;
        }
    }
}

}  // namespace game
