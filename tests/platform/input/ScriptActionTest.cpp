/*
 * Parses one-line input scripts, prints the action each one holds and parses that print again. The
 * first print must match the expected text, and the second parse must give back an equal time,
 * kind, button and key. Each table row runs as a test of its own through the parameterized suite.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputScript.hpp"

namespace {

using platform::InputScript;
using platform::ScriptAction;

// A line as written, and as the action it holds prints back.
struct PrintCase {
    const char* line;
    const char* text;
};

// Outer spacing and # comments are dropped, while a tap's name keeps its inner spaces and tabs.
// 2.50000000000000000001 prints as 2.5 because both round to the same double.
const PrintCase kPrintCases[] = {
    {"0 hold", "0 hold"},
    {"  3.25\trelease   # lift", "3.25 release"},
    {"4 tap Menu close button  ", "4 tap Menu close button"},
    {"1e-7 back", "1e-07 back"},
    {"0.1 quit", "0.1 quit"},
    {"1.0000001 tap a\tb", "1.0000001 tap a\tb"},
    {"123456789.125 hold", "123456789.125 hold"},
    {"2.50000000000000000001 hold", "2.5 hold"},
    {"1 key  shift+tab # back one", "1 key shift+tab"},
    {"2 key enter", "2 key enter"},
};

class ScriptActionTextTest : public testing::TestWithParam<PrintCase> {};

TEST_P(ScriptActionTextTest, PrintsTheLineThatReadsBackAsTheSameAction) {
    const auto parsed = InputScript::Parse(GetParam().line, "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    const ScriptAction& action = parsed.value().actions().at(0);
    const std::string text = action.Text();
    EXPECT_EQ(text, GetParam().text);

    const auto again = InputScript::Parse(text, "s.txt");
    ASSERT_TRUE(again.ok());
    const ScriptAction& reread = again.value().actions().at(0);
    EXPECT_EQ(reread.time, action.time);  // exactly: the text is the number's shortest exact form
    EXPECT_EQ(reread.kind, action.kind);
    EXPECT_EQ(reread.button, action.button);
    EXPECT_EQ(reread.key, action.key);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptActionTextTest, testing::ValuesIn(kPrintCases));

}  // namespace
