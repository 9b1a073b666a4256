/*
 * Checks how a timed input script is turned into a list of actions, and the exact error text when
 * it cannot be. Parse works on text and takes a name to put in its messages; Load reads a file and
 * uses its path as that name. The parsing tests need no files, while the file tests write theirs
 * into a temporary folder. Messages are compared whole, so a change of wording has to be made here
 * too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/input/InputScript.hpp"
#include "support/NamedPipe.hpp"
#include "support/TempFolder.hpp"

namespace {

using platform::InputScript;
using platform::ScriptAction;
using Kind = ScriptAction::Kind;

TEST(InputScriptTest, ParsesActionsCommentsAndBlankLines) {
    // Mixes what the parser must put up with: a comment after an action, a CR LF ending, leading
    // blanks, a tab as separator and trailing spaces. Three actions share the time 4, which is
    // allowed, as only going back in time is an error.
    const auto result = InputScript::Parse(
        "# a whole run\n"
        "\n"
        "0 tap PlayButton\n"
        "0.5 hold   # walk\r\n"
        "  3.25\trelease\n"
        "4 tap Menu close button  \n"
        "4 back\n"
        "4 quit\n",
        "run.txt");
    ASSERT_TRUE(result.ok()) << result.message();
    const auto& actions = result.value().actions();
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].kind, Kind::tap);
    EXPECT_EQ(actions[0].button, "PlayButton");
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(actions[1].kind, Kind::hold);
    EXPECT_DOUBLE_EQ(actions[1].time, 0.5);
    EXPECT_EQ(actions[2].kind, Kind::release);
    EXPECT_DOUBLE_EQ(actions[2].time, 3.25);
    // A button name runs to the end of the line: inner spaces stay, trailing ones go.
    EXPECT_EQ(actions[3].button, "Menu close button");
    EXPECT_EQ(actions[4].kind, Kind::back);
    EXPECT_EQ(actions[5].kind, Kind::quit);
    EXPECT_EQ(actions[5].line, 8);
}

TEST(InputScriptTest, EmptyScriptIsValid) {
    for (const char* text : {"", "\n\n", "# nothing yet\n"}) {
        const auto result = InputScript::Parse(text, "empty.txt");
        ASSERT_TRUE(result.ok()) << text;
        EXPECT_TRUE(result.value().actions().empty());
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

const BadCase kBadCases[] = {
    {"unknown_action", "1 hold\n2 jump\n",
     "s.txt:2: unknown action 'jump'; expected hold, release, tap, key, back or quit"},
    {"action_in_capitals", "1 HOLD\n",
     "s.txt:1: unknown action 'HOLD'; expected hold, release, tap, key, back or quit"},
    {"time_only", "\n# c\n3\n",
     "s.txt:3: no action after the time; expected hold, release, tap, key, back or quit"},
    {"time_with_comment_only", "3 # hold\n",
     "s.txt:1: no action after the time; expected hold, release, tap, key, back or quit"},
    {"time_not_a_number", "soon hold\n",
     "s.txt:1: bad time 'soon': expected game seconds, a number such as 2.5"},
    {"time_with_unit", "1.5s hold\n",
     "s.txt:1: bad time '1.5s': expected game seconds, a number such as 2.5"},
    {"time_nan", "nan hold\n", "s.txt:1: bad time 'nan': expected game seconds, a number such as 2.5"},
    {"time_infinite", "inf hold\n", "s.txt:1: bad time 'inf': expected game seconds, a number such as 2.5"},
    {"time_negative", "-1 hold\n", "s.txt:1: time -1 is negative"},
    {"action_first", "hold 1\n", "s.txt:1: bad time 'hold': expected game seconds, a number such as 2.5"},
    {"tap_without_name", "1 tap\n", "s.txt:1: tap needs the object name of a button"},
    {"tap_name_is_comment", "1 tap #PlayButton\n", "s.txt:1: tap needs the object name of a button"},
    {"text_after_hold", "1 hold 2\n", "s.txt:1: unexpected '2' after hold"},
    {"text_after_quit", "1 quit now\n", "s.txt:1: unexpected 'now' after quit"},
    {"text_after_back", "1 back twice\n", "s.txt:1: unexpected 'twice' after back"},
    {"key_without_key", "1 key\n",
     "s.txt:1: key needs a key: up, down, left, right, tab, shift+tab or enter"},
    {"key_unknown", "1 key escape\n",
     "s.txt:1: unknown key 'escape'; expected up, down, left, right, tab, shift+tab or enter"},
    {"key_in_capitals", "1 key Tab\n",
     "s.txt:1: unknown key 'Tab'; expected up, down, left, right, tab, shift+tab or enter"},
    // What the script holds is echoed escaped, so an error stays one harmless line.
    {"terminal_escape_in_action", "1 \x1b[2Jhold\n",
     "s.txt:1: unknown action '\\x1B[2Jhold'; expected hold, release, tap, key, back or quit"},
    {"bell_in_time", "1\a5 hold\n",
     "s.txt:1: bad time '1\\x075': expected game seconds, a number such as 2.5"},
    {"invalid_utf8", "1 h\xffld\n",
     "s.txt:1: unknown action 'h\\xFFld'; expected hold, release, tap, key, back or quit"},
    {"out_of_order", "1 hold\n3 release\n2.5 hold\n",
     "s.txt:3: time 2.5 comes before the previous action's time 3; list the actions in time order"},
    {"out_of_order_by_a_hair", "1.0000002 hold\n1.0000001 release\n",
     "s.txt:2: time 1.0000001 comes before the previous action's time 1.0000002; list the actions in "
     "time order"},
    {"crlf_line_numbers", "1 hold\r\n2 release\r\n\r\n3 hop\r\n",
     "s.txt:4: unknown action 'hop'; expected hold, release, tap, key, back or quit"},
};

class BadScriptTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadScriptTest, ErrorNamesFileLineAndWhatIsWrong) {
    const auto result = InputScript::Parse(GetParam().text, "s.txt");
    // ASSERT, because the message is only worth comparing once parsing has failed.
    ASSERT_TRUE(!result.ok());
    EXPECT_EQ(result.message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScriptTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// dir is built from folder, so folder has to be declared first.
class ScriptFileTest : public testing::Test {
protected:
    testing_support::TempFolder folder;
    std::filesystem::path dir{folder.path()};
};

TEST_F(ScriptFileTest, LoadsAFile) {
    const auto path = dir / "play.txt";
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before Load opens it.
    std::ofstream(path) << "1 hold\n2 release\n";
    const auto result = InputScript::Load(path.string());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().actions().size(), 2u);
}

TEST_F(ScriptFileTest, BadLineInAFileNamesThePath) {
    const auto path = dir / "play.txt";
    std::ofstream(path) << "1 hold\n2 relase\n";
    const auto result = InputScript::Load(path.string());
    ASSERT_TRUE(!result.ok());
    EXPECT_EQ(result.message(),
              path.string() + ":2: unknown action 'relase'; expected hold, release, tap, key, back or quit");
}

TEST_F(ScriptFileTest, AFileNameIsEchoedEscaped) {
    // A raw line break in the name would split the error over two lines, so the message must show
    // it as a backslash and an n.
    const auto path = dir / "a\nb.txt";
    std::ofstream(path) << "1 jump\n";
    const auto result = InputScript::Load(path.string());
    ASSERT_TRUE(!result.ok());
    EXPECT_EQ(
        result.message(),
        dir.string() + "/a\\nb.txt:1: unknown action 'jump'; expected hold, release, tap, key, back or quit");
}

// What cannot be a script is refused before a byte of it is read: a pipe with no writer or a
// device would otherwise block or never end.
TEST_F(ScriptFileTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    // Static, so that the pipe case's lambda can set it without a capture.
    static bool pipeMade = false;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string why;  // empty: it loads
    };
    const std::string comment = "# " + std::string(98, 'x') + "\n";
    // Builds a text of exactly the given size from whole pieces and fills the rest with '#'. A
    // comment line is 101 bytes, so 1 MiB takes 10381 of them, 1048481 bytes, and 95 fill
    // characters. That tail is itself a comment, so the text stays a valid script and only its
    // size can decide the result.
    const auto repeat = [](const std::string& piece, std::size_t bytes) {
        std::string text;
        while (text.size() + piece.size() <= bytes) text += piece;
        return text + std::string(bytes - text.size(), '#');
    };
    const Case cases[] = {
        {"pipe", [](const std::string& p) { pipeMade = testing_support::MakeNamedPipe(p); },
         "is not a regular file (a device or a pipe?), not a script file"},
        {"one_mebibyte", [&](const std::string& p) { std::ofstream(p) << repeat(comment, 1024 * 1024); }, ""},
        {"a_byte_more", [&](const std::string& p) { std::ofstream(p) << repeat(comment, 1024 * 1024 + 1); },
         "is 1048577 bytes; a script is at most 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        c.make(path);
        // Where no named pipe could be made there is nothing to check, so the case is skipped
        // instead of failing.
        if (std::string(c.name) == "pipe" && !pipeMade) continue;
        // CheckFile and Load are both asked, as they must agree: the same files pass, and the
        // refusal has the same text.
        const platform::Status checked = InputScript::CheckFile(path);
        const auto loaded = InputScript::Load(path);
        if (c.why.empty()) {
            EXPECT_TRUE(checked.ok()) << checked.message();
            EXPECT_TRUE(loaded.ok());
            continue;
        }
        EXPECT_EQ(checked.message(), path + ": " + c.why);
        ASSERT_TRUE(!loaded.ok());
        EXPECT_EQ(loaded.message(), path + ": " + c.why);
    }
}

TEST_F(ScriptFileTest, MissingFileOrFolderIsAnErrorWithoutALine) {
    const auto missing = InputScript::Load((dir / "absent.txt").string());
    ASSERT_TRUE(!missing.ok());
    EXPECT_EQ(missing.message(),
              (dir / "absent.txt").string() + ": cannot read the script: No such file or directory");
    // Hides the fixture's member of the same name. A folder gets its own message instead of the
    // system's error text.
    const auto folder = InputScript::Load(dir.string());
    ASSERT_TRUE(!folder.ok());
    EXPECT_EQ(folder.message(), dir.string() + ": is a folder, not a script file");
}

}  // namespace
