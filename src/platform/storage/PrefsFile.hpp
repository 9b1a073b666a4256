#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// The text of prefs.json: {"int": {key: n, ...}, "float": {key: x, ...}}. Floats that JSON
// cannot hold (NaN, infinities) are written as the strings "NaN", "Infinity", "-Infinity".
// Stateless.
class PrefsFile {
public:
    using Values = std::map<std::string, std::variant<std::int32_t, float>>;

    static std::string Format(const Values& values);
    // Fills `values`; on anything malformed returns a reason and leaves `values` empty.
    static std::optional<std::string> Parse(const std::string& text, Values& values);
};

}  // namespace platform
