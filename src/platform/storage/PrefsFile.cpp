#include "platform/storage/PrefsFile.hpp"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<std::int32_t> IntFromJson(const json& value) {
    if (!value.is_number_integer()) return std::nullopt;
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
            floats[key] = FloatToJson(std::get<float>(value));
        }
    }
    return json{{"int", ints}, {"float", floats}}.dump(2, ' ', false, json::error_handler_t::replace) +
           "\n";  // never throws on odd keys
}

std::optional<std::string> PrefsFile::Parse(const std::string& text, Values& values) {
    values.clear();
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [section, entries] : doc.items()) {
        if (section != "int" && section != "float") return "unknown section \"" + section + "\"";
        if (!entries.is_object()) return "section \"" + section + "\" is not an object";
        for (const auto& [key, value] : entries.items()) {
            if (values.count(key)) {
                values.clear();
                return "key \"" + key + "\" is both an int and a float";
            }
            if (section == "int") {
                const auto number = IntFromJson(value);
                if (!number) {
                    values.clear();
                    return "int \"" + key + "\" is not a 32-bit integer";
                }
                values[key] = *number;
            } else {
                const auto number = FloatFromJson(value);
                if (!number) {
                    values.clear();
                    return "float \"" + key + "\" is not a float";
                }
                values[key] = *number;
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform
