#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The text of prefs.json: {"int": {key: n, ...}, "float": {key: x, ...}}. Floats that JSON
// cannot hold (NaN, infinities) are written as the strings "NaN", "Infinity", "-Infinity".
// The float section's numbers are kept as read (a double), so that one read as an int loses
// nothing. Stateless.
class PrefsFile {
public:
    using Value = std::variant<std::int32_t, double>;
    using Values = std::map<std::string, Value>;

    // A key read as nothing, and why ("is not a 32-bit integer").
    struct Problem {
        std::string key;
        std::string what;
    };
    struct Parsed {
        Values values;                      // every entry that holds a value of its section
        std::vector<Problem> problems;      // the entries left out
        std::optional<std::string> damage;  // the text as a whole is no prefs file: nothing read
    };

    static std::string Format(const Values& values);
    // Each entry is read on its own: a bad one is left out and the others are kept. NaN and the
    // infinities are read as such; whether a key may hold them is the store's to say.
    static Parsed Parse(const std::string& text);
};

}  // namespace platform
