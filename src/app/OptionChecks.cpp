/*
 * Builds the CLI11 validators that judge an option's text before it is converted. Each validator
 * is a function that returns an empty string to accept the text and a message to refuse it. The
 * rule's wording is put together once, when the validator is made, and captured by value with the
 * bounds, since the validator is used after the factory has returned.
 */
#include "app/OptionChecks.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/Printable.hpp"

namespace app {

namespace {

std::string Quoted(const std::string& text) { return "'" + platform::Printable(text) + "'"; }

// A bound as a person writes it: 0.0001, 600.
std::string Figure(double value) {
    // Ten significant digits with sign, point and exponent fit well within 32 characters.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.10g", value);
    return text.data();
}

// No spaces around a number: strtod and from_chars would each read them their own way.
bool Bare(const std::string& text) {
    // The empty test comes first because front() and back() need a character. The casts are needed
    // because isspace is undefined for negative char values.
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text.front())) &&
           !std::isspace(static_cast<unsigned char>(text.back()));
}

}  // namespace

// An infinite hi means there is no upper bound, and the rule then names only the lower one: with
// lo 0 and aboveLo, '0' is refused with "must be more than 0".
CLI::Validator OptionChecks::Number(double lo, double hi, bool aboveLo) {
    const std::string rule = hi == std::numeric_limits<double>::infinity()
                                 ? (aboveLo ? "must be more than " : "must be at least ") + Figure(lo)
                                 : "must be from " + Figure(lo) + " to " + Figure(hi);
    return CLI::Validator(
        [lo, hi, aboveLo, rule](std::string& text) -> std::string {
            if (!Bare(text)) return Quoted(text) + " is not a number";
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so for "12x" end points at the x
            // and the text is refused.
            if (end != text.c_str() + text.size()) return Quoted(text) + " is not a number";
            // strtod accepts "inf" and "nan" and turns "1e999" into infinity; all three are
            // refused here.
            if (!std::isfinite(value)) return Quoted(text) + " is not a finite number";
            if (value > hi || (aboveLo ? !(value > lo) : !(value >= lo))) return Quoted(text) + " " + rule;
            return {};
        },
        "NUMBER");
}

CLI::Validator OptionChecks::Whole(std::int64_t lo, std::int64_t hi) {
    const std::string rule =
        "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, rule](std::string& text) -> std::string {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // Tested first so that a number too large for 64 bits is told the range, not that it
            // is no number.
            if (error == std::errc::result_out_of_range) return Quoted(text) + " " + rule;
            // from_chars takes no leading plus and stops at a point, so "+5" and "1.5" both end
            // here.
            if (text.empty() || error != std::errc() || stop != end)
                return Quoted(text) + " is not a whole number";
            if (value < lo || value > hi) return Quoted(text) + " " + rule;
            return {};
        },
        "WHOLE");
}

CLI::Validator OptionChecks::FromStatus(platform::Status (*check)(const std::string&), const char* name) {
    // CLI11 takes an empty string as a pass, so the check accepts exactly when its Status has an
    // empty message.
    return CLI::Validator([check](std::string& text) { return check(text).message(); }, name);
}

}  // namespace app
