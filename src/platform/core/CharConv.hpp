#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

// Floating-point std::from_chars and std::to_chars, also where the standard library has only the
// integer ones (the browser build's libc++ 13): the same accepted text and the same digits.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define JAYWALK_FLOAT_CHARCONV_FALLBACK 1
#endif

namespace platform {

// std::from_chars for a double through strtod: the same accepted text, stop position and errors.
inline std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtod would also take leading spaces, a '+' and hexadecimal; from_chars takes none.
    const bool startsRight = p != last && (*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' ||
                                           *p == 'n' || *p == 'N');
    if (!startsRight) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const std::size_t hex = text.find_first_of("xX");
    if (hex != std::string::npos && hex == static_cast<std::size_t>(p - first) + 1 && p[0] == '0')
        text.resize(hex);
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* end = first + (stop - text.c_str());
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#ifdef JAYWALK_FLOAT_CHARCONV_FALLBACK
    return FromCharsByStrtod(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

// std::to_chars(first, last, value) as text through printf: the fewest significant digits that
// read back as the same float or double, written fixed or scientific, whichever is shorter (fixed
// on a tie).
template <typename Real>
std::string ShortestTextByPrintf(Real value) {
    static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>);
    constexpr int kMostDigits = std::is_same_v<Real, float> ? 9 : 17;
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    // The correctly rounded n-digit decimal is the one to_chars picks when any n digits do.
    char e[32];
    for (int precision = 0; precision < kMostDigits; ++precision) {
        std::snprintf(e, sizeof e, "%.*e", precision, static_cast<double>(std::fabs(value)));
        const Real back = std::is_same_v<Real, float> ? std::strtof(e, nullptr) : std::strtod(e, nullptr);
        if (back == std::fabs(value)) break;
    }
    const std::string text(e);
    const std::size_t mark = text.find('e');
    std::string digits = text.substr(0, 1) + (mark > 2 ? text.substr(2, mark - 2) : "");
    const int exponent = std::atoi(text.c_str() + mark + 1);
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number is written with all its digits, as the standard's fixed form does.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + power;
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <typename Real>
std::string ShortestText(Real value) {
#ifdef JAYWALK_FLOAT_CHARCONV_FALLBACK
    return ShortestTextByPrintf(value);
#else
    char buffer[400];  // a whole double written fixed has up to 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace platform
