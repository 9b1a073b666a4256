#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/storage/DataFolder.hpp"

namespace platform {

// Small values kept across runs: 32-bit ints and floats by key, a default for an absent key.
// Owns its values in memory; every set writes prefs.json in the data folder at once (atomic
// replace). A damaged prefs.json is moved aside as prefs.json.corrupt-<unix time> with a
// warning and the store starts empty. When a write fails the game goes on with the values in
// memory and the failure is one exception entry in the log. A key holds one type at a time;
// reading it as the other type gives the default.
class Prefs {
public:
    explicit Prefs(DataFolder folder);  // loads prefs.json (a missing file is an empty store)

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

    // Both return whether the value reached the disk; it is kept in memory either way.
    bool SetInt(const std::string& key, std::int32_t value);
    bool SetFloat(const std::string& key, float value);

    const std::string& path() const { return path_; }

    // The store of DataFolder::Current(), loaded on first use; dropped when the folder changes.
    static Prefs& Current();
    static void ResetCurrent();

    static constexpr const char* kFileName = "prefs.json";

private:
    using Value = std::variant<std::int32_t, float>;

    void Load();
    void MoveAside(const std::string& reason);
    bool Save();

    DataFolder folder_;
    std::string path_;
    std::map<std::string, Value> values_;
    std::string keepOut_;  // why prefs.json must not be overwritten (a damaged copy could not be moved)

    static inline std::unique_ptr<Prefs> current_;
};

}  // namespace platform
