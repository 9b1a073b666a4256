/*
 * Runs platform::Printable over a table of strings and compares each result in full. Readable
 * UTF-8 has to pass through unchanged, while control characters, line separators and bytes that
 * form no valid UTF-8 must come out as visible escapes. Each row becomes a separate test that
 * carries the row's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Printable.hpp"

namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string text;
    std::string printed;
};

// Some literals are split because a hex escape takes in every hex digit after it: "\x9B31m" would
// read 9B31 as one character. The s suffix keeps a NUL inside the text, where a plain literal
// would end at "a".
const Case kCases[] = {
    {"plain", "news team 7", "news team 7"},
    {"accents_and_emoji", "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\xB6",
     "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\xB6"},
    {"forged_log_line", "x\n4.000 INFO win", "x\\n4.000 INFO win"},
    {"carriage_return_and_tab", "a\rb\tc", "a\\rb\\tc"},
    {"terminal_escape", "\x1B[2J\x1B]0;pwned\x07", "\\x1B[2J\\x1B]0;pwned\\x07"},
    {"nul_and_delete", "a\0b\x7F"s, "a\\x00b\\x7F"},
    {"backslash_stays_readable", "C:\\n", "C:\\\\n"},
    {"c1_control",
     "\xC2\x9B"
     "31m",
     "\\u009B31m"},
    {"line_separators",
     "a\xE2\x80\xA8"
     "b\xE2\x80\xA9",
     "a\\u2028b\\u2029"},
    {"stray_bytes", "\xFF\xFE ok \x80", "\\xFF\\xFE ok \\x80"},
    {"cut_short", "ab\xE2\x82", "ab\\xE2\\x82"},
    {"overlong_slash", "\xC0\xAF", "\\xC0\\xAF"},
    {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    {"past_the_last_code_point", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"empty", "", ""},
};

class PrintableTest : public testing::TestWithParam<Case> {};

TEST_P(PrintableTest, KeepsTextAndEscapesWhatCouldBreakALine) {
    EXPECT_EQ(platform::Printable(GetParam().text), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintableTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
