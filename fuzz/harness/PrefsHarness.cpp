#include "harness/PrefsHarness.hpp"

#include <bit>
#include <cmath>
#include <map>

#include "harness/OutputLine.hpp"
#include "harness/QuickFileSystem.hpp"
#include "harness/ScratchFolder.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/storage/PrefsFile.hpp"

namespace fuzzing {
namespace {

using platform::Prefs;
using platform::PrefsFile;

const ScratchFolder& Folder() {
    static const ScratchFolder folder("prefs");
    return folder;
}

constexpr const char* kProbeKey = "fuzz probe";

bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameValues(const PrefsFile::Values& a, const PrefsFile::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const auto* f = std::get_if<float>(&ia->second)) {
            if (!SameFloat(*f, std::get<float>(ib->second))) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

// Whether the store holds exactly these values under these keys.
bool Holds(const Prefs& store, const PrefsFile::Values& values) {
    for (const auto& [key, value] : values) {
        if (!store.HasKey(key)) return false;
        if (const auto* f = std::get_if<float>(&value)) {
            if (!SameFloat(store.GetFloat(key, 1), *f) || !SameFloat(store.GetFloat(key, 2), *f)) return false;
        } else if (store.GetInt(key, 1) != std::get<std::int32_t>(value) ||
                   store.GetInt(key, 2) != std::get<std::int32_t>(value)) {
            return false;
        }
    }
    return true;
}

std::string CheckRoundTrip(const PrefsFile::Values& values) {
    const std::string written = PrefsFile::Format(values);
    PrefsFile::Values again;
    if (auto damage = PrefsFile::Parse(written, again)) return "a written prefs file is refused: " + *damage;
    if (!SameValues(values, again)) return "a written prefs file reads back as other values";
    if (PrefsFile::Format(again) != written) return "a prefs file read back is written otherwise";
    return {};
}

// After the first load: the file as it was is still there, under its name or set aside.
std::string CheckFilesAfterLoad(const std::string& text, bool refused) {
    const auto files = Folder().Contents();
    if (files.size() != 1) return "loading prefs.json left " + std::to_string(files.size()) + " files";
    const auto& [name, bytes] = *files.begin();
    if (bytes != text) return "loading prefs.json changed its bytes";
    if (refused != (name.rfind("prefs.json.corrupt-", 0) == 0) || (!refused && name != "prefs.json"))
        return "loading prefs.json left it as " + name;
    return {};
}

std::string CheckStore(const std::string& text, const PrefsFile::Values& parsed, bool refused) {
    static QuickFileSystem fs;
    const platform::DataFolder folder(Folder().path(), fs);
    Folder().Clear();
    Folder().Write(Prefs::kFileName, text);

    PrefsFile::Values expected = refused ? PrefsFile::Values{} : parsed;
    Prefs store(folder);
    if (!Holds(store, expected)) return "the store holds other values than the file";
    if (std::string finding = CheckFilesAfterLoad(text, refused); !finding.empty()) return finding;

    expected[kProbeKey] = std::int32_t{7};
    if (!store.SetInt(kProbeKey, 7)) return "a value cannot be set";
    const Prefs reloaded(folder);
    if (!Holds(reloaded, expected)) return "prefs written and read again give other values";
    return {};
}

}  // namespace

std::string PrefsHarness::Run(std::span<const std::uint8_t> input) {
    const std::string text(input.begin(), input.end());
    PrefsFile::Values parsed;
    const auto damage = PrefsFile::Parse(text, parsed);
    if (damage && !parsed.empty()) return "a refused prefs file still gave values";
    if (!damage) {
        if (std::string finding = CheckRoundTrip(parsed); !finding.empty()) return finding;
    }
    OutputLine::ListenToLog();
    std::string finding = CheckStore(text, parsed, damage.has_value());
    if (finding.empty()) finding = OutputLine::CheckLog();
    return finding;
}

}  // namespace fuzzing
