#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.hpp"
#include "support/TempFolder.hpp"

namespace {

app::CommandLineResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "jaywalk");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, GoodOptionsAreParsed) {
    auto result = Parse({"--headless", "--seconds", "2.5", "--dt", "0.02", "--ads", "skip", "--size", "1080x1920",
                         "--now", "1766400000", "--autoplay", "--levels", "5", "--quiet"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(result));
    const auto& o = std::get<app::AppOptions>(result);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.ads, app::AdMode::skip);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.now, 1766400000);
    EXPECT_EQ(o.levels, 5);
    EXPECT_TRUE(o.quiet);
}

TEST(CommandLineTest, DefaultsMatchTheDocumentedSurface) {
    const auto o = std::get<app::AppOptions>(Parse({}));
    EXPECT_DOUBLE_EQ(o.seconds, 60);
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60);
    EXPECT_EQ(o.ads, app::AdMode::ready);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.now.has_value());
}

TEST(CommandLineTest, BadInputExitsWithStatusTwoNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const testing_support::TempFolder folder;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        auto result = Parse(c.args);
        ASSERT_TRUE(std::holds_alternative<app::CommandLineExit>(result));
        const auto& exit = std::get<app::CommandLineExit>(result);
        EXPECT_EQ(exit.status, 2);
        EXPECT_NE(exit.text.find(c.named), std::string::npos) << exit.text;
        EXPECT_EQ(exit.text.find('\n'), std::string::npos) << "one line";
    }
}

TEST(CommandLineTest, HelpAndVersionExitZero) {
    for (const char* flag : {"--help", "--version"}) {
        auto result = Parse({flag});
        ASSERT_TRUE(std::holds_alternative<app::CommandLineExit>(result));
        EXPECT_EQ(std::get<app::CommandLineExit>(result).status, 0);
    }
}

}  // namespace
