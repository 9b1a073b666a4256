/*
 * Judges a data folder by reading it into SavedState and running checks in a fixed order: damage
 * first, then, after a kill only, the bytes of the three files, then progress. The checks share
 * one verdict and the first finding stands, so their order decides which reason Line() prints.
 * Torn() must come first because it sets the outcome without looking at what is there.
 */
#include "CrashVerdict.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace crash {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"Data.fun", "Char.fun", "prefs.json"};

std::optional<std::string> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void CrashVerdict::Torn(const SavedState& state) {
    if (!state.torn.empty()) {
        outcome = Outcome::torn;
        reason = state.torn.front();
    } else if (state.aside > 0) {
        outcome = Outcome::torn;
        reason = "a file was kept aside as damaged";
    }
}

// Later findings are dropped: if the level went back and the purse fell too, the reason names the
// level.
void CrashVerdict::Lost(std::string why) {
    if (outcome != Outcome::ok) return;
    outcome = Outcome::lost;
    reason = std::move(why);
}

void CrashVerdict::Progress(const SavedState& before, const SavedState& after) {
    if (before.level && (!after.level || *after.level < *before.level)) Lost("the level went back");
    for (const std::string& id : before.owned) {
        if (!after.Owns(id)) Lost("character " + id + " is no longer owned");
    }
    // One new id excuses a drop of any size, since no price is compared; a purse that no longer
    // reads is lost even so.
    bool bought = false;
    for (const std::string& id : after.owned) bought = bought || !before.Owns(id);
    if (before.coins && (!after.coins || (*after.coins < *before.coins && !bought)))
        Lost("the purse dropped without a purchase");
}

CrashVerdict CrashVerdict::AfterKill(const std::string& before, const std::string& after,
                                     const std::string& keep) {
    CrashVerdict verdict;
    const SavedState was = SavedState::Read(before);
    const SavedState is = SavedState::Read(after);
    verdict.temps = is.temps;
    verdict.Torn(is);
    for (const char* name : kFiles) {
        const fs::path saved = fs::path(keep) / name;
        // Without a kept copy the file from before the run must still stand byte for byte; with
        // neither, nothing is expected and a new file passes.
        const auto expected = fs::exists(saved) ? Bytes(saved) : Bytes(fs::path(before) / name);
        const auto actual = Bytes(fs::path(after) / name);
        if (expected && !actual) verdict.Lost(std::string(name) + " is gone");
        if (expected && actual && *expected != *actual)
            verdict.Lost(std::string(name) + " is not the last one saved");
    }
    verdict.Progress(was, is);
    return verdict;
}

CrashVerdict CrashVerdict::AfterRestart(const std::string& killed, const std::string& after) {
    CrashVerdict verdict;
    const SavedState is = SavedState::Read(after);
    verdict.temps = is.temps;
    verdict.Torn(is);
    verdict.Progress(SavedState::Read(killed), is);
    return verdict;
}

std::string CrashVerdict::Line() const {
    // Indexed by the value of Outcome, so the words must keep the order of the enum.
    static constexpr const char* kWords[] = {"ok", "torn", "lost"};
    return std::string(kWords[static_cast<int>(outcome)]) + " " + std::to_string(temps) + " " + reason;
}

}  // namespace crash
