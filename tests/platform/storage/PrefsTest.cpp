#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/FaultyFileSystem.hpp"
#include "support/TempFolder.hpp"

namespace {

using platform::Log;
using platform::LogLevel;
using platform::Prefs;
using testing_support::TempFolder;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStdout(false);
        Log::CaptureToMemory(true);
        platform::Clock::Set(1766400000);
    }
    void TearDown() override {
        Log::CaptureToMemory(false);
        platform::Clock::UseSystemClock();
        platform::DataFolder::ResetCurrent();
    }
    std::size_t Entries(LogLevel level) const {
        std::size_t n = 0;
        for (const auto& entry : Log::Captured()) n += entry.level == level;
        return n;
    }

    TempFolder temp;
    platform::DataFolder folder{temp.path()};
};

TEST_F(PrefsTest, AbsentKeysReadAsTheirDefault) {
    Prefs prefs(folder);
    EXPECT_EQ(prefs.GetInt("CoinRewardTime"), 0);
    EXPECT_EQ(prefs.GetInt("CoinRewardTime", 7), 7);
    EXPECT_EQ(prefs.GetFloat("COINS"), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(temp.File("prefs.json")));  // reading writes nothing
}

TEST_F(PrefsTest, EverySetIsOnDiskAtOnce) {
    const float awkward = 0.1f + 0.2f;
    {
        Prefs prefs(folder);
        EXPECT_TRUE(prefs.SetFloat("COINS", 50));
        EXPECT_TRUE(prefs.SetInt("CoinRewardTime", 1766400500));
        EXPECT_TRUE(prefs.SetInt("Min", INT32_MIN));
        EXPECT_TRUE(prefs.SetFloat("Awkward", awkward));
        EXPECT_TRUE(prefs.SetFloat("NotANumber", NAN));
    }
    Prefs again(folder);
    EXPECT_EQ(again.GetFloat("COINS"), 50.0f);
    EXPECT_EQ(again.GetInt("CoinRewardTime"), 1766400500);
    EXPECT_EQ(again.GetInt("Min"), INT32_MIN);
    EXPECT_EQ(again.GetFloat("Awkward"), awkward);  // bit for bit
    EXPECT_TRUE(std::isnan(again.GetFloat("NotANumber")));
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Entries(LogLevel::Exception), 0u);
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndReadsAsTheOtherGiveTheDefault) {
    Prefs prefs(folder);
    prefs.SetInt("COINS", 5);
    EXPECT_EQ(prefs.GetFloat("COINS", -1), -1.0f);
    prefs.SetFloat("COINS", 2.5f);
    EXPECT_EQ(prefs.GetInt("COINS", -1), -1);
    EXPECT_EQ(Prefs(folder).GetFloat("COINS"), 2.5f);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "",
        "{\"int\": {\"CoinRewardTime\": 12",  // truncated
        "not json at all",
        "[1, 2, 3]",                                    // not an object
        "{\"int\": {\"CoinRewardTime\": 4294967296}}",  // beyond 32 bits
        "{\"int\": {\"CoinRewardTime\": 1.5}}",
        "{\"float\": {\"COINS\": \"many\"}}",
        "{\"float\": {\"COINS\": 1e300}}",
        "{\"int\": {\"X\": 1}, \"float\": {\"X\": 1}}",  // one key, two types
        "{\"strings\": {}}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TempFolder own;
        TempFolder::Write(own.File("prefs.json"), text);
        Log::ClearCaptured();
        Prefs prefs{platform::DataFolder(own.path())};
        EXPECT_EQ(prefs.GetInt("CoinRewardTime", -1), -1);
        EXPECT_EQ(prefs.GetFloat("COINS", -1), -1.0f);
        EXPECT_EQ(own.Names(), std::vector<std::string>{"prefs.json.corrupt-1766400000"});
        EXPECT_EQ(TempFolder::Read(own.File("prefs.json.corrupt-1766400000")),
                  std::vector<std::uint8_t>(text.begin(), text.end()));
        ASSERT_EQ(Entries(LogLevel::Warning), 1u);
        EXPECT_NE(Log::Captured().back().text.find("prefs.json.corrupt-1766400000"), std::string::npos);
        prefs.SetFloat("COINS", 3);
        EXPECT_EQ(Prefs(platform::DataFolder(own.path())).GetFloat("COINS"), 3.0f);
    }
}

TEST_F(PrefsTest, UnwritableFolderKeepsValuesInMemoryWithOneExceptionPerFailedWrite) {
    TempFolder::Write(temp.File("blocker"), "a file where the folder should be");
    Prefs prefs{platform::DataFolder(temp.File("blocker/jaywalk"))};
    EXPECT_FALSE(prefs.SetFloat("COINS", 50));
    EXPECT_FALSE(prefs.SetInt("CoinRewardTime", 99));
    EXPECT_EQ(prefs.GetFloat("COINS"), 50.0f);
    EXPECT_EQ(prefs.GetInt("CoinRewardTime"), 99);
    EXPECT_EQ(Entries(LogLevel::Exception), 2u);
}

TEST_F(PrefsTest, FailedReplaceLeavesTheLastGoodFile) {
    Prefs(folder).SetInt("CoinRewardTime", 1);
    testing_support::FaultyFileSystem fs;
    fs.FailEvery("Rename");
    Prefs prefs{platform::DataFolder(temp.path(), fs)};
    EXPECT_FALSE(prefs.SetInt("CoinRewardTime", 2));
    EXPECT_EQ(prefs.GetInt("CoinRewardTime"), 2);
    EXPECT_EQ(Prefs(folder).GetInt("CoinRewardTime"), 1);
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Entries(LogLevel::Exception), 1u);
}

TEST_F(PrefsTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    TempFolder::Write(temp.File("prefs.json"), "{broken");
    testing_support::FaultyFileSystem fs;
    fs.FailEvery("Rename");
    Prefs prefs{platform::DataFolder(temp.path(), fs)};
    EXPECT_FALSE(prefs.SetFloat("COINS", 1));
    EXPECT_EQ(TempFolder::Read(temp.File("prefs.json")),
              (std::vector<std::uint8_t>{'{', 'b', 'r', 'o', 'k', 'e', 'n'}));
}

TEST_F(PrefsTest, CurrentFollowsTheCurrentFolder) {
    platform::DataFolder::SetCurrent(folder);
    Prefs::Current().SetInt("CoinRewardTime", 42);
    TempFolder other;
    platform::DataFolder::SetCurrent(platform::DataFolder(other.path()));
    EXPECT_EQ(Prefs::Current().GetInt("CoinRewardTime"), 0);
    platform::DataFolder::SetCurrent(folder);
    EXPECT_EQ(Prefs::Current().GetInt("CoinRewardTime"), 42);
}

}  // namespace
