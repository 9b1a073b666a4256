/*
 * Moves progress between a data folder and a single file and reports the result as an exit status
 * with a line of text. Both directions hold the folder's lock while they touch its contents,
 * through a local that releases it on return. Export looks for the folder before locking, while
 * Import reads and checks its file before locking.
 */
#include "app/ProgressCommand.hpp"

#include <optional>
#include <vector>

#include "app/GameSession.hpp"
#include "platform/core/Clock.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/FileSystem.hpp"

namespace app {

using Outcome = ProgressCommand::Outcome;

namespace {

// `line` is the reason with what comes before and after it on the line.
Outcome Fail(int status, const std::string& before, const std::string& why, const std::string& after = "") {
    // The reason is stored twice, once within the full line and once alone, for a caller that
    // words the rest itself.
    return {status, before + why + after, why, {}};
}

// The folder held as a game holds it; an outcome when it cannot be.
std::optional<Outcome> Hold(const std::string& folder, std::optional<platform::DataFolderLock>& lock) {
    // The lock goes into the caller's variable so that it lasts as long as the caller's work; an
    // empty return means it is held.
    auto held = GameSession::LockDataFolder(folder);
    if (!held) return Fail(3, "", held.message(), "; nothing was changed");
    lock = std::move(*held);
    return std::nullopt;
}

}  // namespace

Outcome ProgressCommand::Export(const std::string& folder, const std::string& file) {
    const platform::DataFolder data(folder);
    // No lock on a folder that is not there: the export must not create it.
    if (!data.fs().Exists(folder))
        return Fail(1, "--export: ", "no progress in " + folder + " (play once first)");
    std::optional<platform::DataFolderLock> lock;
    // The lock stays held until this function returns, so the folder is still held while the
    // export file is written.
    if (auto busy = Hold(folder, lock)) return *busy;
    game::ProgressTransfer::Summary summary;
    auto bytes = game::ProgressTransfer::Export(data, &summary);
    if (!bytes) return Fail(1, "--export: ", bytes.message());
    if (const platform::Status written = platform::AtomicFile::Write(file, *bytes); !written)
        return Fail(1, "--export: ", written.message());
    return {0, "exported " + summary.Text() + " to " + file, "", summary};
}

Outcome ProgressCommand::Import(const std::string& folder, const std::string& file) {
    const std::string refused = "--import " + file + ": ";
    std::vector<std::uint8_t> bytes;
    // The size limit is given to the read itself, so an oversized file is not left for the later
    // check to find.
    if (const platform::Status read =
            platform::FileSystem::Real().ReadAll(file, game::ProgressFile::kMaxBytes, bytes);
        !read)
        return Fail(2, refused, read.message(), "; nothing was changed");
    // Checked before the lock is taken, so a bad file gives status 2 even when a game holds the
    // folder, and the folder is not touched for it.
    const auto checked = game::ProgressTransfer::Check(bytes);
    if (!checked) return Fail(2, refused, checked.message(), "; nothing was changed");
    std::optional<platform::DataFolderLock> lock;
    if (auto busy = Hold(folder, lock)) return *busy;
    const platform::DataFolder data(folder);
    // On success this yields the paths under which the earlier progress was kept. An empty list
    // means there is none to name, and the line then ends after the folder.
    const auto kept = game::ProgressTransfer::Import(data, *checked, platform::Clock::NowUnixSeconds());
    if (!kept) return Fail(1, refused, kept.message(), "; the progress there is as it was");
    std::string line = "imported " + checked->summary.Text() + " into " + folder;
    if (!kept->empty()) {
        line += "; what was there is kept as";
        for (const std::string& path : *kept) line += " " + path;
    }
    return {0, line, "", checked->summary};
}

}  // namespace app
