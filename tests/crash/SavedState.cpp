/*
 * Reads a data folder into a SavedState without changing it. Each of the three files has its own
 * reader, which fills its fields, leaves them unset when the file can't be opened, or adds a line
 * to the torn list when the content is bad. A listing of the folder then counts the temporary and
 * kept-aside files, and the text methods work from the fields alone.
 */
#include "SavedState.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "persistence/SaveCodec.hpp"
#include "platform/storage/FileSystem.hpp"
#include "platform/storage/PrefsFile.hpp"

namespace crash {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string, not nullopt, so it still goes to the decoder or parser
// instead of passing as absent.
std::optional<std::string> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The span borrows the string's memory, so the string must outlive it; the callers hold theirs in
// a local.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void ReadLevel(const fs::path& folder, SavedState& state) {
    const auto bytes = Bytes(folder / "Data.fun");
    if (!bytes) return;
    if (const auto record = game::SaveCodec::DecodeLevel(AsBytes(*bytes))) {
        state.level = record->level;
    } else {
        state.torn.push_back("Data.fun: " + record.message());
    }
}

void ReadOutfit(const fs::path& folder, SavedState& state) {
    const auto bytes = Bytes(folder / "Char.fun");
    if (!bytes) return;
    const auto record = game::SaveCodec::DecodeOutfit(AsBytes(*bytes));
    if (!record) {
        state.torn.push_back("Char.fun: " + record.message());
        return;
    }
    // Tells a decoded record that owns nobody from a missing or torn one, which would both leave
    // the owned list empty.
    state.hasOutfit = true;
    for (const auto& [id, value] : record->ownedCharactors) state.owned.push_back(id);
    state.selected = record->currentCharactorId;
}

void ReadPrefs(const fs::path& folder, SavedState& state) {
    const auto text = Bytes(folder / "prefs.json");
    if (!text) return;
    const platform::PrefsFile::Parsed parsed = platform::PrefsFile::Parse(*text);
    if (parsed.damage) {
        state.torn.push_back("prefs.json: " + *parsed.damage);
        return;
    }
    // Unlike damage to the whole file, a problem with one key doesn't end the reading: the purse
    // can still be set beside a torn entry.
    for (const auto& problem : parsed.problems)
        state.torn.push_back("prefs.json: " + problem.key + " " + problem.what);
    const auto coins = parsed.values.find("COINS");
    if (coins == parsed.values.end()) return;
    if (const auto* number = std::get_if<double>(&coins->second)) {
        state.coins = static_cast<float>(*number);
    } else {
        state.coins = static_cast<float>(std::get<std::int32_t>(coins->second));
    }
}

}  // namespace

SavedState SavedState::Read(const std::string& folder) {
    SavedState state;
    // The order of the readers is the order of the torn list, and a verdict reports its first
    // entry: Data.fun before Char.fun before prefs.json.
    ReadLevel(folder, state);
    ReadOutfit(folder, state);
    ReadPrefs(folder, state);
    // With an error code, a folder that can't be opened gives an empty listing instead of an
    // exception, and both counts stay 0.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (platform::FileSystem::IsTempName(name)) ++state.temps;
        if (name.find(".corrupt-") != std::string::npos) ++state.aside;
    }
    return state;
}

std::string SavedState::Describe() const {
    std::string text;
    if (level) text += "level " + std::to_string(*level) + "\n";
    if (hasOutfit) {
        text += "outfit " + selected + " ";
        for (std::size_t i = 0; i < owned.size(); ++i) text += (i ? "," : "") + owned[i];
        text += "\n";
    }
    return text;
}

std::string SavedState::Summary() const {
    std::string text = "level " + (level ? std::to_string(*level) : std::string("none"));
    text += ", purse " + (coins ? std::to_string(*coins) : std::string("none"));
    text += ", owned " + std::to_string(owned.size());
    return text;
}

bool SavedState::Owns(const std::string& id) const {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

}  // namespace crash
