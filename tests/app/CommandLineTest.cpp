/*
 * Runs the command-line parser on argument lists and checks its two outcomes: an AppOptions with
 * the run's settings, or a CommandLineExit with a status and a text. Parse builds the argv for the
 * tests, which cover accepted values, defaults, refusals, output paths and the help and version
 * texts. Where files are involved, a scratch folder is listed again after parsing, because
 * checking a path must leave the disk as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.hpp"
#include "support/NamedPipe.hpp"
#include "support/TempFolder.hpp"

namespace {

// Puts a program name in front, as a real argv has, so a test lists only its options. The insert
// has to come before the pointers are taken, since it may move the strings they point into. There
// is no closing null pointer, so the count alone marks the end. The strings die on return, so the
// result must own any text it keeps.
app::CommandLineResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "jaywalk");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, GoodOptionsAreParsed) {
    // --levels goes together with --autoplay here; given alone it is one of the refused cases
    // further down.
    auto result = Parse({"--headless", "--seconds", "2.5", "--dt", "0.02", "--ads", "skip", "--size",
                         "1080x1920", "--now", "1766400000", "--autoplay", "--levels", "5", "--quiet"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(result));
    const auto& o = std::get<app::AppOptions>(result);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.ads, app::AdMode::skip);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    // An empty optional never equals a number, so this also proves that the time was set.
    EXPECT_EQ(o.now, 1766400000);
    EXPECT_EQ(o.levels, 5);
    EXPECT_TRUE(o.quiet);
}

TEST(CommandLineTest, DefaultsMatchTheDocumentedSurface) {
    // If the parser refused an empty command line, std::get would throw and the test would fail
    // here.
    const auto o = std::get<app::AppOptions>(Parse({}));
    EXPECT_DOUBLE_EQ(o.seconds, 60);
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60);
    EXPECT_EQ(o.ads, app::AdMode::ready);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.now.has_value());
}

// Every value is checked before the run: each bad one is exit 2 with one line naming the
// option (and saying what is wrong), and nothing is created or truncated on the way.
TEST(CommandLineTest, BadInputExitsWithStatusTwoNamingTheOption) {
    testing_support::TempFolder scratch;
    const std::string fifo = scratch.File("script.fifo");
    // Where no pipe can be made, the row that needs one is skipped in the loop instead of failing.
    const bool hasPipe = testing_support::MakeNamedPipe(fifo);
    const std::string big = scratch.File("big.txt");
    // One byte over the limit: 1024 * 1024 + 1 = 1048577, the size the refusal has to quote.
    testing_support::TempFolder::Write(big, std::string(1024 * 1024 + 1, '#'));
    const std::string file = scratch.File("plain.txt");
    testing_support::TempFolder::Write(file, std::string("1 hold\n"));
    // Listed after the test's own files are in place, so a difference at the end can only come
    // from parsing.
    const auto names = scratch.Names();
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the option, and what is wrong where that matters
    };
    // A folder that exists, so a missing folder cannot be why its two rows are refused: one gives
    // the folder itself as the file, the other a file in it but without --headless.
    const testing_support::TempFolder folder;
    // Some rows pin the range check to the full number: 4294967856 is 2^32 + 560, so a height cut
    // to 32 bits first would become 560 and pass as valid. 1e999 is too large for a double and
    // must be refused like a written infinity. In the last row the value holds a real line break,
    // while the expected text holds a backslash and an n: the message must escape it to stay on
    // one line.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--audio-out", "/no/such/folder/run.wav"}, "--audio-out"},
        {{"--headless", "--audio-out", ""}, "--audio-out"},
        {{"--headless", "--audio-out", folder.path()}, "--audio-out"},
        {{"--audio-out", folder.File("run.wav")}, "--audio-out"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--dt", "0"}, "--dt"},
        {{"--ads", "maybe"}, "--ads"},
        {{"--size", "540"}, "--size"},
        {{"--size", "5x5"}, "--size"},
        {{"--size", "540x960x3"}, "--size"},
        {{"--now", "-3"}, "--now"},
        {{"--levels", "3"}, "--levels"},
        {{"--script", "/no/such/file"}, "--script"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a finite number"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a finite number"},
        {{"--seconds", "1e999"}, "--seconds: '1e999' is not a finite number"},
        {{"--dt", "nan"}, "--dt: 'nan' is not a finite number"},
        {{"--ad-seconds", "NaN"}, "--ad-seconds: 'NaN' is not a finite number"},
        {{"--ad-seconds", "-infinity"}, "--ad-seconds: '-infinity' is not a finite number"},
        {{"--seconds", "abc"}, "--seconds: 'abc' is not a number"},
        {{"--seconds", "0"}, "--seconds: '0' must be more than 0"},
        {{"--seconds", " 5"}, "--seconds: ' 5' is not a number"},
        {{"--dt", "5"}, "--dt: '5' must be from 0.0001 to 1"},
        {{"--ad-seconds", "601"}, "--ad-seconds: '601' must be from 0 to 600"},
        {{"--now", "-3"}, "--now: '-3' must be a whole number from 0 to 253402300799"},
        {{"--now", "1e9"}, "--now: '1e9' is not a whole number"},
        {{"--now", "99999999999999999999"},
         "--now: '99999999999999999999' must be a whole number from 0 to 253402300799"},
        {{"--levels", "x"}, "--levels: 'x' is not a whole number"},
        {{"--data-dir", ""}, "--data-dir: an empty path; give a folder"},
        {{"--size", "99999999999x960"}, "--size: width and height must be 16 to 8192 pixels"},
        {{"--size", "540x4294967856"}, "--size: width and height must be 16 to 8192 pixels"},
        {{"--size", " 540x960"}, "--size: expected WIDTHxHEIGHT, such as 540x960"},
        {{"--script", ""}, "--script: an empty path; give a script file"},
        {{"--script", fifo},
         "--script: " + fifo + ": is not a regular file (a device or a pipe?), not a script file"},
        {{"--script", big}, "--script: " + big + ": is 1048577 bytes; a script is at most 1 MiB"},
        {{"--script", scratch.path()}, "--script: " + scratch.path() + ": is a folder, not a script file"},
        {{"--dump-state", ""}, "--dump-state: an empty path; give a file name"},
        {{"--dump-state", scratch.File("no/such/state.json")},
         "--dump-state: " + scratch.File("no/such/state.json") + ": the folder " + scratch.File("no/such") +
             " does not exist"},
        {{"--screenshot", scratch.path()}, "--screenshot: " + scratch.path() + ": is a folder, not a file"},
        {{"--log", file + "/game.log"}, "--log: " + file + "/game.log: " + file + " is not a folder"},
        {{"--ads", "ready\n1.000 INFO win"},
         "--ads: expected ready, none, skip or fail, not 'ready\\n1.000 INFO win'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        if (!hasPipe && c.args.back() == fifo) continue;
        auto result = Parse(c.args);
        // Ends the whole test, not just this row, as std::get below would throw on the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<app::CommandLineExit>(result));
        const auto& exit = std::get<app::CommandLineExit>(result);
        EXPECT_EQ(exit.status, 2);
        EXPECT_NE(exit.text.find(c.named), std::string::npos) << exit.text;
        EXPECT_EQ(exit.text.find('\n'), std::string::npos) << "one line";
        // Several messages quote a scratch path, some twice, so the length of the temporary
        // folder's path counts towards this limit.
        EXPECT_LT(exit.text.size(), 160u) << "a line a person reads";
    }
    EXPECT_EQ(scratch.Names(), names);
}

TEST(CommandLineTest, OutputsThatCanBeWrittenPassUntouched) {
    testing_support::TempFolder scratch;
    const std::string kept = scratch.File("kept.json");
    testing_support::TempFolder::Write(kept, std::string("{\"old\": 1}"));
    // One output already exists and the other paths do not; both kinds must be accepted.
    auto result = Parse({"--dump-state", kept, "--screenshot", scratch.File("shot.png"), "--log",
                         scratch.File("game.log"), "--data-dir", scratch.File("data")});
    // The streamed text is evaluated only when the assertion fails, which is when the result does
    // hold a CommandLineExit.
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(result))
        << std::get<app::CommandLineExit>(result).text;
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"kept.json"}) << "nothing made before the run";
    // The ten characters written above; opening the file for writing with truncation would leave
    // 0.
    EXPECT_EQ(testing_support::TempFolder::Read(kept).size(), 10u) << "nothing truncated";
}

TEST(CommandLineTest, HelpAndVersionExitZero) {
    for (const char* flag : {"--help", "--version"}) {
        auto result = Parse({flag});
        ASSERT_TRUE(std::holds_alternative<app::CommandLineExit>(result));
        // Help and refusals share one result type, so the status alone tells them apart.
        EXPECT_EQ(std::get<app::CommandLineExit>(result).status, 0);
    }
}

TEST(CommandLineTest, HelpTellsEveryExitStatus) {
    const std::string help = std::get<app::CommandLineExit>(Parse({"--help"})).text;
    const auto statuses = help.find("Exit status:");
    ASSERT_NE(statuses, std::string::npos) << help;
    // The search starts at the heading, so text above it cannot match. The line break and indent
    // pin each number to the start of a line, and the space after it keeps 1 from matching 130.
    for (const char* status : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  130, 143 "})
        EXPECT_NE(help.find(status, statuses), std::string::npos) << status;
}

TEST(CommandLineTest, VersionNamesTheLicenceOnItsSecondLine) {
    const std::string text = std::get<app::CommandLineExit>(Parse({"--version"})).text;
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos) << text;
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(text.rfind("jaywalk ", 0), 0u) << text;
    const std::string licence = text.substr(newline + 1);
    // No further line break, not even a closing one: the text is exactly two lines.
    EXPECT_EQ(licence.find('\n'), std::string::npos) << "one line: " << licence;
    EXPECT_NE(licence.find("MIT licence"), std::string::npos) << licence;
    EXPECT_NE(licence.find("The Jaywalk authors"), std::string::npos) << licence;
}

}  // namespace
