#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/CommandLineHarness.hpp"
#include "harness/OutputLine.hpp"

namespace {

using fuzzing::CommandLineHarness;
using fuzzing::OutputLine;

// The check every harness puts on what the game prints: it must see every way a line can be
// ended or a terminal driven, and pass plain text of any script.
TEST(OutputLineTest, FindsRawControlCharactersAndPassesPlainText) {
    struct Case {
        const char* line;
        std::optional<std::size_t> at;
    };
    const Case cases[] = {
        {"1.000 INFO Message:news", std::nullopt},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80 \\n \\x1B", std::nullopt},  // accents, emoji, escapes as text
        {"a\nb", 1},
        {"a\rb", 1},
        {"\x1B[2J", 0},
        {"del\x7F", 3},
        {"c1 \xC2\x85", 3},      // U+0085, a line break to some readers
        {"ls \xE2\x80\xA8", 3},  // U+2028
        {"csi \x9B"
         "2J",
         4},                      // a lone C1 byte, CSI on 8-bit terminals
        {"over \xC0\x8A", 5},     // an overlong newline
        {"cut \xE2\x80", 4},      // a sequence cut short
        {"sur \xED\xA0\x80", 4},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(OutputLine::RawControlAt(c.line), c.at) << c.line;
    EXPECT_EQ(OutputLine::RawControlAt(std::string_view("nul\0", 4)), 3u);  // a NUL, past a C string's end
}

// Whatever the fuzzer writes, a path on the command line stays inside the scratch folder.
TEST(CommandLineHarnessTest, ArgumentsStayInTheScratchFolder) {
    static constexpr char kInput[] = "--log=/etc/x\0/tmp/y\0../../z\0dir/shot.png\0a//b\0--script\0...";
    const std::vector<std::string> expected = {"--log=etc/x", "tmp/y",    "._/._/z", "dir/shot.png",
                                               "a/b",         "--script", "._."};
    EXPECT_EQ(
        CommandLineHarness::Arguments({reinterpret_cast<const std::uint8_t*>(kInput), sizeof kInput - 1}),
        expected);
}

}  // namespace
