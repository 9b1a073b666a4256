/*
 * Checks the number and text conversions built on printf and strtod against the platform functions
 * they stand in for. Printing is tested with a table of known texts and then with many random
 * values, which must also read back as the same number. Parsing is tested with a table that gives
 * the error, the characters used and the value. The random tests start from fixed seeds, so a
 * failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/CharConv.hpp"
#include "platform/core/Random.hpp"

namespace {

using platform::FromCharsByStrtod;
using platform::ShortestTextByPrintf;

// The fallback must print what std::to_chars prints (the coin texts and prices on screen).
TEST(CharConvTest, ShortestTextMatchesTheStandardForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of plain and exponent form wins, and plain wins a tie: 1e5 becomes "1e+05" (5
    // characters against 6), 100 stays "100", and 0.001 stays plain because "1e-03" is just as
    // long. Negative zero keeps its sign. The table also holds the largest float and the smallest
    // one above zero.
    const std::vector<Case> cases = {
        {0.0f, "0"},          {-0.0f, "-0"},           {50.0f, "50"},
        {12.5f, "12.5"},      {0.1f, "0.1"},           {-2.75f, "-2.75"},
        {1e7f, "1e+07"},      {1234567.0f, "1234567"}, {123456792.0f, "123456792"},
        {1e-7f, "1e-07"},     {0.001f, "0.001"},       {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},    {100.0f, "100"},         {1e5f, "1e+05"},
        {1.5e-5f, "1.5e-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestTextByPrintf(c.value), c.text);
        EXPECT_EQ(platform::ShortestText(c.value), c.text);
    }
    EXPECT_EQ(ShortestTextByPrintf(std::numeric_limits<float>::infinity()), "inf");
}

// Natively ShortestText is std::to_chars itself, so this compares the fallback with it.
TEST(CharConvTest, ShortestTextAgreesOnRandomFloatsAndReadsBack) {
    platform::Random::InitState(13);
    for (int i = 0; i < 20000; ++i) {
        // Two 16-bit draws make one 32-bit pattern. Random bits reach very small and very large
        // exponents alike, which a draw from a range of values would hardly do.
        const auto high = static_cast<std::uint32_t>(platform::Random::Range(0, 0xFFFF));
        const auto low = static_cast<std::uint32_t>(platform::Random::Range(0, 0xFFFF));
        const std::uint32_t bits = (high << 16) | low;
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // NaN never equals itself, so the check that reads the text back would fail on it.
        if (!std::isfinite(value)) continue;
        const std::string text = ShortestTextByPrintf(value);
        ASSERT_EQ(text, platform::ShortestText(value)) << "bits " << bits;
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

// Doubles too (script times): random bit patterns, and the times a script holds.
TEST(CharConvTest, ShortestTextAgreesOnDoublesAndReadsBack) {
    platform::Random::InitState(17);
    std::vector<double> values = {
        0.0, -0.0, 0.1, 1.5, 2.25, 1e22, 123456789012345680.0, 5e-324, 1.7976931348623157e308};
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = 0;
        for (int part = 0; part < 4; ++part)
            bits = (bits << 16) | static_cast<std::uint64_t>(platform::Random::Range(0, 0xFFFF));
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        // Whole milliseconds up to ten minutes, such as 12345 / 1000.0 = 12.345. One is added in
        // every round, also when the random pattern was not finite.
        values.push_back(platform::Random::Range(0, 600000) / 1000.0);
    }
    for (const double value : values) {
        const std::string text = ShortestTextByPrintf(value);
        ASSERT_EQ(text, platform::ShortestText(value)) << value;
        // Exact equality is meant: the text must hold enough digits to give back the same double.
        // Since -0.0 == 0.0, a lost sign shows up in the text comparison above, not here.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

TEST(CharConvTest, FromCharsTakesWhatTheStandardTakes) {
    struct Case {
        const char* text;
        std::errc error;
        std::size_t used;  // characters read
        double value;
    };
    // Several rows are places where plain strtod differs from the standard function: it would skip
    // the leading space, accept "+1" and read "0x10" as 16. Here the first two are refused, and
    // the third gives 0 and stops at the x. An overflow still counts all 5 characters of "1e400"
    // as used.
    const std::vector<Case> cases = {
        {"2.5", std::errc(), 3, 2.5},
        {"0", std::errc(), 1, 0},
        {"-1", std::errc(), 2, -1},
        {".5", std::errc(), 2, 0.5},
        {"5.", std::errc(), 2, 5},
        {"1e3", std::errc(), 3, 1000},
        {"1.5abc", std::errc(), 3, 1.5},
        {"0x10", std::errc(), 1, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // No row parses to -7, so finding it afterwards proves that nothing was written.
        double fallback = -7, standard = -7;
        const auto mine = FromCharsByStrtod(text.data(), text.data() + text.size(), fallback);
        const auto theirs = platform::FromChars(text.data(), text.data() + text.size(), standard);
        EXPECT_EQ(mine.ec, c.error);
        EXPECT_EQ(static_cast<std::size_t>(mine.ptr - text.data()), c.used);
        EXPECT_EQ(theirs.ec, mine.ec);
        // Both calls read the same buffer, so their end pointers can be compared directly.
        EXPECT_EQ(theirs.ptr, mine.ptr);
        if (c.error == std::errc()) {
            EXPECT_EQ(fallback, c.value);
        } else {
            EXPECT_EQ(fallback, -7) << "a failed parse leaves the value alone";
        }
    }
}

}  // namespace
