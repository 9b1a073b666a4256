/*
 * Writes one input as prefs.json and returns the first property that fails as text, or an empty
 * string. The bytes are parsed directly first, and undamaged values must survive being formatted
 * and parsed again. That parse is then the reference for a real store loading the same bytes: what
 * it answers, what it leaves out and which files remain. One scratch folder serves every input, so
 * it is emptied before each load, and log listening starts before the store is built so that its
 * loading lines are checked too.
 */
#include "harness/PrefsHarness.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "harness/OutputLine.hpp"
#include "harness/QuickFileSystem.hpp"
#include "harness/ScratchFolder.hpp"
#include "persistence/PrefKeys.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/storage/PrefsFile.hpp"

namespace fuzzing {
namespace {

using game::PrefKeys;
using platform::Prefs;
using platform::PrefsFile;

const ScratchFolder& Folder() {
    static const ScratchFolder folder("prefs");
    return folder;
}

// The input may hold this key as well, so CheckStore leaves it out when it compares the reloaded
// values with the file's.
constexpr const char* kProbeKey = "fuzz probe";
constexpr const char* kCorrupt = "prefs.json.corrupt-";

// std::bit_cast, which the browser build's libc++ 13 lacks.
template <typename Bits, typename Real>
Bits BitsOf(Real value) {
    // The copy below reads sizeof(Bits) bytes from `value`, so a smaller Real would be read past
    // its end.
    static_assert(sizeof(Bits) == sizeof(Real));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Plain == would call 0.0 and -0.0 equal and a NaN different from itself. Bits tell the zeros
// apart, and one NaN matches another whatever its payload.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || BitsOf<std::uint32_t>(a) == BitsOf<std::uint32_t>(b);
}

bool SameValue(const PrefsFile::Value& a, const PrefsFile::Value& b) {
    // Must come first: std::get<double>(b) throws when b holds the other type. An integer 1 and a
    // double 1.0 therefore count as different.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return (std::isnan(*x) && std::isnan(y)) || BitsOf<std::uint64_t>(*x) == BitsOf<std::uint64_t>(y);
    }
    return a == b;
}

bool SameValues(const PrefsFile::Values& a, const PrefsFile::Values& b) {
    // The sizes are compared first because std::equal walks `b` for as many elements as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && SameValue(x.second, y.second);
           });
}

// The store answers for the key with the value the file held, whatever default is asked for.
bool Answers(const Prefs& store, const std::string& key, const PrefsFile::Value& value) {
    // Asking with defaults 1 and 2 exposes a fallback: a store that returned its default would
    // answer 1 and then 2, and a single value cannot equal both.
    if (!store.HasKey(key)) return false;
    if (const auto* whole = std::get_if<std::int32_t>(&value))
        return store.GetInt(key, 1) == *whole && store.GetInt(key, 2) == *whole;
    // The parser holds a double but the store answers in float, so the file's value is narrowed
    // before the comparison.
    const auto number = static_cast<float>(std::get<double>(value));
    return SameFloat(store.GetFloat(key, 1), number) && SameFloat(store.GetFloat(key, 2), number);
}

// Keys that stand once in the file, in the int or the float section: the only ones the file
// can mean one value for.
std::map<std::string, int> Entries(const std::string& text) {
    // Counts the sections that hold each key: with "a" under both "int" and "float" the count is
    // 2, and CheckLoaded then accepts that its value is dropped.
    std::map<std::string, int> entries;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the map stays empty.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return entries;
    for (const char* section : {"int", "float"}) {
        const auto found = doc.find(section);
        if (found == doc.end() || !found->is_object()) continue;
        for (const auto& item : found->items()) ++entries[item.key()];
    }
    return entries;
}

std::string CheckRoundTrip(const PrefsFile::Values& values) {
    const std::string written = PrefsFile::Format(values);
    const PrefsFile::Parsed again = PrefsFile::Parse(written);
    if (again.damage) return "a written prefs file is refused: " + *again.damage;
    if (!again.problems.empty()) return "a written prefs file has a bad key: " + again.problems.front().key;
    if (!SameValues(values, again.values)) return "a written prefs file reads back as other values";
    // Equal values are not enough: the text must also come out byte for byte the same, so repeated
    // saving cannot keep changing the file.
    if (PrefsFile::Format(again.values) != written) return "a prefs file read back is written otherwise";
    return {};
}

// What the store took from the file: only values the file held, every plain one of them, and
// nothing the game cannot use. Sets `dropped` when it left a value out.
std::string CheckLoaded(const Prefs& store, const std::string& text, const PrefsFile::Parsed& parsed,
                        bool& dropped) {
    const auto entries = Entries(text);
    dropped = !parsed.problems.empty();
    for (const auto& [key, value] : parsed.values) {
        if (!store.HasKey(key)) {
            dropped = true;
            // The store may refuse these two by rules of their own, so their absence is recorded
            // as a drop but is not a finding.
            const bool ruled = key == PrefKeys::kCoins || key == PrefKeys::kCoinRewardTime;
            const auto* number = std::get_if<double>(&value);
            const bool plain = !ruled && (!number || std::isfinite(*number));
            const auto entry = entries.find(key);
            if (plain && entry != entries.end() && entry->second == 1)
                return "the plain value of " + key + " is dropped";
            continue;
        }
        if (!Answers(store, key, value)) return "the store holds another value than the file for " + key;
    }
    // Written as a negated >= so that NaN fails too; a test for < 0 would let it through.
    if (store.HasKey(PrefKeys::kCoins) && !(store.GetFloat(PrefKeys::kCoins) >= 0))
        return "the purse reads as a negative or not a number";
    // A second pass is needed because Answers accepts a NaN for a NaN and an infinity for itself,
    // so a kept one passes the loop above.
    for (const auto& [key, value] : parsed.values) {
        const auto* number = std::get_if<double>(&value);
        if (number && !std::isfinite(*number) && store.HasKey(key))
            return "a value that is not finite is kept";
    }
    return {};
}

// The files after the first load: the file as it was, or kept aside with the rest rewritten.
std::string CheckFiles(const Prefs& store, const std::string& text, bool damaged, bool dropped) {
    std::string kept;
    std::string rewritten;
    bool hasRewritten = false;
    for (const auto& [name, bytes] : Folder().Contents()) {
        // Only one exact copy is accepted. A second copy, or one whose bytes differ from the
        // input, falls through to the last branch and is reported.
        if (name.rfind(kCorrupt, 0) == 0 && kept.empty() && bytes == text) {
            kept = name;
        } else if (name == Prefs::kFileName) {
            rewritten = bytes;
            hasRewritten = true;
        } else {
            return "loading prefs.json left " + name;
        }
    }
    // From here there are three outcomes: a good file stays alone and untouched, a damaged one
    // leaves just the copy kept aside, and one with dropped values leaves both the copy and a
    // rewritten prefs.json.
    if (!damaged && !dropped) {
        if (!kept.empty() || !hasRewritten || rewritten != text) return "a good prefs.json was changed";
        return {};
    }
    if (kept.empty()) return "a refused prefs.json was not kept aside as it was";
    if (damaged) return hasRewritten ? "a damaged prefs.json was written over" : "";
    if (!hasRewritten) return "prefs.json was not rewritten without the values left out";
    const PrefsFile::Parsed again = PrefsFile::Parse(rewritten);
    if (again.damage || !again.problems.empty())
        return "prefs.json rewritten without its bad values is refused";
    for (const auto& [key, value] : again.values) {
        if (!Answers(store, key, value)) return "prefs.json is rewritten with another value for " + key;
    }
    return {};
}

std::string CheckStore(const std::string& text, const PrefsFile::Parsed& parsed) {
    static QuickFileSystem fs;
    const platform::DataFolder folder(Folder().path(), fs);
    Folder().Clear();
    Folder().Write(Prefs::kFileName, text);

    Prefs store(folder);
    bool dropped = false;
    // Runs before CheckFiles because it sets `dropped`, which decides the files expected there.
    if (std::string finding = CheckLoaded(store, text, parsed, dropped); !finding.empty()) return finding;
    if (std::string finding = CheckFiles(store, text, parsed.damage.has_value(), dropped); !finding.empty())
        return finding;

    // Written back whole with one more value and read by a new store, every value stays.
    if (!store.SetInt(kProbeKey, 7)) return "a value cannot be set";
    // Counted after the probe is written. If one file stands here and the reload refuses a value
    // in it, the copy kept aside makes two, and the comparison at the end fails.
    const std::size_t files = Folder().Contents().size();
    const Prefs reloaded(platform::DataFolder(Folder().path(), fs));
    if (!Answers(reloaded, kProbeKey, std::int32_t{7})) return "a value set is not read back";
    // Values the first store left out are skipped, since they were not there to be written back.
    for (const auto& [key, value] : parsed.values) {
        if (key != kProbeKey && store.HasKey(key) && !Answers(reloaded, key, value))
            return "prefs written and read again give another value for " + key;
    }
    if (Folder().Contents().size() != files) return "prefs.json as the store wrote it is refused";
    return {};
}

}  // namespace

std::string PrefsHarness::Run(std::span<const std::uint8_t> input) {
    // A static initialiser runs Declare once per process, on the first input and before a store is
    // built.
    static const bool declared = (PrefKeys::Declare(), true);
    (void)declared;
    const std::string text(input.begin(), input.end());
    const PrefsFile::Parsed parsed = PrefsFile::Parse(text);
    if (parsed.damage && !parsed.values.empty()) return "a refused prefs file still gave values";
    if (!parsed.damage) {
        if (std::string finding = CheckRoundTrip(parsed.values); !finding.empty()) return finding;
    }
    OutputLine::ListenToLog();
    std::string finding = CheckStore(text, parsed);
    if (finding.empty()) finding = OutputLine::CheckLog();
    return finding;
}

}  // namespace fuzzing
