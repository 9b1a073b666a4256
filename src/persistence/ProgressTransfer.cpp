/*
 * Packs the saves of a data folder into one block of bytes, and puts such a block back into a
 * folder. Export gathers the parts, encodes them and passes its own result to Check, which also
 * supplies the summary. Import takes the Checked value that Check builds and does not look into
 * the bytes again, so the order for incoming bytes is Check, then Import. Nothing is kept between
 * calls, and a failure at any step goes back to the caller as a Status with its reason.
 */
#include "persistence/ProgressTransfer.hpp"

#include <array>
#include <optional>

#include "persistence/DataManager.hpp"
#include "persistence/PrefKeys.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/storage/PrefsFile.hpp"
#include "player/CoinText.hpp"

namespace game {

using platform::Status;

namespace {

std::string TextOf(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// A missing key counts as 0 coins. The number may be held as an int32 or as a double, so both are
// tried, and the whole number is widened to double.
double CoinsIn(const platform::PrefsFile::Values& values) {
    const auto coins = values.find(PrefKeys::kCoins);
    if (coins == values.end()) return 0;
    if (const auto* whole = std::get_if<std::int32_t>(&coins->second)) return *whole;
    return std::get<double>(coins->second);
}

// The file's bytes; none when it is not there.
platform::Result<std::optional<std::vector<std::uint8_t>>> ReadIfThere(const platform::DataFolder& folder,
                                                                       const std::string& path) {
    // A missing file is a success with an empty optional, which keeps it apart from a file of zero
    // bytes, whose optional holds an empty vector.
    if (!folder.fs().Exists(path)) return std::optional<std::vector<std::uint8_t>>();
    std::vector<std::uint8_t> bytes;
    if (Status read = folder.fs().ReadAll(path, ProgressFile::kMaxPartBytes, bytes); !read) return read;
    // Exactly 1048576 bytes still pass; one byte more is an error.
    if (bytes.size() > ProgressFile::kMaxPartBytes)
        return Status::Error(path + " is larger than " + std::to_string(ProgressFile::kMaxPartBytes) +
                             " bytes");
    return std::optional<std::vector<std::uint8_t>>(std::move(bytes));
}

// The saved file, which must be there for progress to exist.
platform::Result<std::vector<std::uint8_t>> ReadSave(const platform::DataFolder& folder, const char* name,
                                                     const char* what) {
    const std::string path = folder.FilePath(name);
    auto bytes = ReadIfThere(folder, path);
    if (!bytes) return bytes.status();
    // Two layers are tested in turn: the Result above says whether reading worked, the optional
    // here whether there was a file at all.
    if (!*bytes)
        return Status::Error("no " + std::string(what) + " in " + folder.path() + " (play once first)");
    return std::move(**bytes);
}

}  // namespace

// Only a count of exactly 1 takes the singular, so 0 gives "0 characters". The cast to float keeps
// whole coins exact up to 16777216; above that they may be rounded.
std::string ProgressTransfer::Summary::Text() const {
    return "level " + std::to_string(level) + ", " + CoinText(static_cast<float>(coins)) + " coins, " +
           std::to_string(characters) + (characters == 1 ? " character" : " characters");
}

platform::Result<std::vector<std::uint8_t>> ProgressTransfer::Export(const platform::DataFolder& folder,
                                                                     Summary* summary) {
    // An empty path is caught first, so the file system is asked only about a real one.
    if (folder.path().empty() || !folder.fs().Exists(folder.path()))
        return Status::Error("no progress in " + folder.path() + " (play once first)");
    ProgressFile::Contents contents;
    auto level = ReadSave(folder, DataManager::kLevelFileName, "saved level");
    if (!level) return level.status();
    auto outfit = ReadSave(folder, DataManager::kOutfitFileName, "saved outfit");
    if (!outfit) return outfit.status();
    contents.level = std::move(*level);
    contents.outfit = std::move(*outfit);
    // Unlike the two saves, the settings may be missing: an empty set of values is then formatted,
    // and the export goes on.
    auto prefs = ReadIfThere(folder, folder.FilePath(platform::Prefs::kFileName));
    if (!prefs) return prefs.status();
    // The settings as the game reads them: what it would leave out stays behind.
    const std::string text = platform::PrefsFile::Format(
        *prefs ? platform::Prefs::ReadText(TextOf(**prefs)).values : platform::PrefsFile::Values{});
    contents.prefs.assign(text.begin(), text.end());
    std::vector<std::uint8_t> bytes = ProgressFile::Encode(contents);
    auto checked = Check(bytes);  // what cannot be imported must not be exported as if it could
    if (!checked)
        return Status::Error("the saves in " + folder.path() + " cannot be exported: " + checked.message());
    // Written only on success; after an error the caller's summary is as it was.
    if (summary) *summary = checked->summary;
    return bytes;
}

// The container comes first, since the parts can be decoded only once it has been split. The first
// part that fails ends the check, and its message names that part.
platform::Result<ProgressTransfer::Checked> ProgressTransfer::Check(std::span<const std::uint8_t> bytes) {
    auto contents = ProgressFile::Decode(bytes);
    if (!contents) return contents.status();
    const auto level = DataManager::DecodeLevelFile(contents->level);
    if (!level) return Status::Error("its saved level cannot be read: " + level.message());
    const auto outfit = DataManager::DecodeOutfitFile(contents->outfit);
    if (!outfit) return Status::Error("its saved outfit cannot be read: " + outfit.message());
    const auto prefs = platform::Prefs::ReadAll(TextOf(contents->prefs));
    if (!prefs) return Status::Error("its settings cannot be read: " + prefs.message());
    // The contents are moved out only now, after the three decoders have read from them.
    Checked checked{std::move(contents).value(), {}};
    checked.summary.level = level->level;
    checked.summary.coins = CoinsIn(*prefs);
    checked.summary.characters = outfit->ownedCharactors.Count();
    checked.summary.selected = outfit->currentCharactorId;
    return checked;
}

platform::Result<std::vector<std::string>> ProgressTransfer::Import(const platform::DataFolder& folder,
                                                                    const Checked& progress,
                                                                    std::int64_t unixTime) {
    // The steps below are three passes over the parts: read all, copy all aside, replace all.
    // Merging them would let a late read or copy error strike after some saves had already been
    // replaced.
    if (Status made = folder.Ensure(); !made) return made;
    const std::span<const ProgressFile::Part> files = ProgressFile::Parts();
    // Everything there is read first: a file that cannot be kept must not be replaced.
    std::vector<std::optional<std::vector<std::uint8_t>>> before(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto bytes = ReadIfThere(folder, folder.FilePath(files[i].fileName));
        if (!bytes) return Status::Error("cannot keep a copy of what is there: " + bytes.message());
        // A file that is not there leaves an empty optional, which later means nothing to copy
        // and, when undoing, a file to remove.
        before[i] = std::move(*bytes);
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!before[i]) continue;
        std::string keptAs;
        const std::string path = folder.FilePath(files[i].fileName);
        // A failure here returns before any save is replaced, though copies already made stay in
        // the folder.
        if (Status copied = platform::AtomicFile::CopyAside(folder.fs(), path, *before[i], unixTime, keptAs,
                                                            platform::AtomicFile::Aside::replaced);
            !copied)
            return Status::Error("cannot keep a copy of " + path + ": " + copied.message());
        kept.push_back(keptAs);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Status written = platform::AtomicFile::Write(folder.fs(), folder.FilePath(files[i].fileName),
                                                           progress.contents.*files[i].bytes);
        // When part i fails, only the parts before it have been replaced. With i = 2, parts 0 and
        // 1 are undone; with i = 0 there is nothing to undo. The caller gets the error of the
        // failed write, whatever the undoing returns.
        if (written) continue;
        // Back as it was: the progress is whole, the old or the new, never a mix.
        for (std::size_t j = 0; j < i; ++j) {
            const std::string path = folder.FilePath(files[j].fileName);
            if (before[j]) {
                (void)platform::AtomicFile::Write(folder.fs(), path, *before[j]);
            } else {
                (void)folder.fs().Remove(path);
            }
        }
        return written;
    }
    // Empty when the folder held none of the files, which is still a success.
    return kept;
}

}  // namespace game
