/*
 * Converts between the settings map and its JSON text without touching the disk. Format sorts
 * values into two sections by their variant type, and Parse reads them back through IntFromJson
 * and FloatFromJson, which return nothing for a value that does not fit. Parse reports damage and
 * returns early when the text is not a JSON object; smaller faults become problems beside the
 * values that were kept.
 */
#include "platform/storage/PrefsFile.hpp"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

json FloatToJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<double> FloatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // The limit is that of float, although a double is returned: 1e39 fits a double but is
    // refused, since GetFloat later narrows the value.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
    return number;
}

std::optional<std::int32_t> IntFromJson(const json& value) {
    // Goes by how the number is written: 3 is accepted, 3.0 is not.
    if (!value.is_number_integer()) return std::nullopt;
    // Large unsigned values need their own test: read as int64, 18446744073709551615 would turn
    // into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

}  // namespace

std::string PrefsFile::Format(const Values& values) {
    json ints = json::object();
    json floats = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            ints[key] = *i;
        } else {
            floats[key] = FloatToJson(std::get<double>(value));
        }
    }
    // The replace handler swaps invalid UTF-8 in a key for U+FFFD, where the default handler would
    // throw.
    return json{{"int", ints}, {"float", floats}}.dump(2, ' ', false, json::error_handler_t::replace) +
           "\n";  // never throws on odd keys
}

PrefsFile::Parsed PrefsFile::Parse(const std::string& text) {
    Parsed parsed;
    // The false argument turns exceptions off, so bad text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        parsed.damage = "not valid JSON";
        return parsed;
    }
    if (!doc.is_object()) {
        parsed.damage = "not a JSON object";
        return parsed;
    }
    std::map<std::string, int> seen;  // in how many sections each key stands
    for (const auto& [section, entries] : doc.items()) {
        if (section != "int" && section != "float") {
            parsed.problems.push_back({section, "is not a section of the file"});
            continue;
        }
        if (!entries.is_object()) {
            parsed.problems.push_back({section, "is not an object"});
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            // Counted before the value is tested, so a bad entry still makes its key ambiguous:
            // {"int": {"a": "x"}, "float": {"a": 1.5}} leaves "a" without a value and with two
            // problems.
            ++seen[key];
            if (section == "int") {
                if (const auto number = IntFromJson(value)) {
                    parsed.values[key] = *number;
                } else {
                    parsed.problems.push_back({key, "is not a 32-bit integer"});
                }
            } else if (const auto number = FloatFromJson(value)) {
                parsed.values[key] = *number;
            } else {
                parsed.problems.push_back({key, "is not a float"});
            }
        }
    }
    for (const auto& [key, count] : seen) {
        if (count < 2) continue;
        parsed.values.erase(key);  // which of the two was meant cannot be told
        parsed.problems.push_back({key, "is both an int and a float"});
    }
    return parsed;
}

}  // namespace platform
