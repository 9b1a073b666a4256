#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/core/Status.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PrefsFile.hpp"

namespace platform {

// What a key may hold. A value read from prefs.json that breaks its key's rule is not used: the
// key reads as its default.
struct PrefRule {
    enum class Kind { Int, Float };

    Kind kind = Kind::Float;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

// Small values kept across runs: 32-bit ints and floats by key, a default for an absent key.
// Owns its values in memory; every set writes prefs.json in the data folder at once (atomic
// replace). When a write fails the game goes on with the values in memory, the failure is one
// exception entry in the log and counts in SaveFailures; the next set writes the whole store again.
//
// Each key of prefs.json is read on its own. One that holds something its key cannot hold (the
// wrong type, out of range, NaN or an infinity, or what its declared rule forbids) is left out
// with a warning, so it reads as its default, and the other keys keep their values; the file as
// it was is kept as prefs.json.corrupt-<unix time> for inspection and rewritten without it. A
// file that is no prefs file at all is moved aside that way and the store starts empty. A file
// that cannot be read is left alone for the run (one exception entry): the store starts empty in
// memory and writes nothing over it. A number stored under the other type's section reads as
// that number (an int read as a float always; a float read as an int when it is a whole 32-bit
// number).
class Prefs {
public:
    explicit Prefs(DataFolder folder);  // loads prefs.json (a missing file is an empty store)

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    // prefs.json may have held a value for the key that this run could not read (the file was
    // damaged or unreadable, or the value broke its rule), so it reads as its default.
    bool ValueLost(const std::string& key) const;

    // Both return whether the value reached the disk; it is kept in memory either way.
    bool SetInt(const std::string& key, std::int32_t value);
    bool SetFloat(const std::string& key, float value);

    const std::string& path() const { return path_; }

    // The rule for a key, for every store from now on (the current one is checked at once).
    static void Declare(const std::string& key, PrefRule rule);
    // A prefs file's text as a store reads it: every value as the store takes it, the entries it
    // leaves out and why, or why the text is no prefs file at all.
    static PrefsFile::Parsed ReadText(const std::string& text);
    // The values when every one of them is usable; otherwise what is wrong with the text or with
    // the first entry that is not.
    static Result<PrefsFile::Values> ReadAll(const std::string& text);

    // The store of DataFolder::Current(), loaded on first use; dropped when the folder changes.
    static Prefs& Current();
    static void ResetCurrent();

    static constexpr const char* kFileName = "prefs.json";
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    using Value = PrefsFile::Value;

    void Load();
    // Ok when the value keeps the key's rule; a number under an Int rule is stored as the Int.
    static Status Check(const std::string& key, Value& value);
    void Drop(const std::vector<PrefsFile::Problem>& problems);
    void MoveAside(const std::string& reason);
    void LeaveAlone(const std::string& why, const std::string& reason);
    bool Save();

    DataFolder folder_;
    std::string path_;
    std::map<std::string, Value> values_;
    std::string loaded_;                 // the file as read, until a copy of it is kept aside
    std::string keptAs_;                 // where that copy is
    std::set<std::string> fromFile_;     // keys that hold what the file held (not set since)
    std::set<std::string> droppedKeys_;  // keys whose value in the file could not be used
    bool fileLost_ = false;              // the file was there, but nothing of it could be used

    static inline std::unique_ptr<Prefs> current_;
    static std::map<std::string, PrefRule>& Rules();
};

}  // namespace platform
