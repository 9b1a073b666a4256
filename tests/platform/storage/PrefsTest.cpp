/*
 * These tests cover a store of numbers kept in prefs.json: what it reads, what it writes, and what
 * it does with a file that is damaged, unreadable or cannot be replaced. Most of them write a file
 * by hand, open a Prefs on its folder, and then check three things together: the values, the
 * captured log and the names left in the folder. A second Prefs on the same folder shows what
 * really reached the disk. The rules declared for keys are shared by all stores, so the fixture
 * declares them before a test opens one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/FaultyFileSystem.hpp"
#include "support/TempFolder.hpp"
#include "support/UnreadableFile.hpp"

namespace {

using platform::Log;
using platform::LogLevel;
using platform::Prefs;
using testing_support::TempFolder;

// Rules declared by a test are not taken back in TearDown, so a test with a rule of its own should
// use a key that the others do not.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStdout(false);
        Log::CaptureToMemory(true);
        // The clock is fixed because its value becomes the suffix of files kept aside, as in
        // "prefs.json.corrupt-1766400000".
        platform::Clock::Set(1766400000);
        // The game's two keys, as the game declares them.
        Prefs::Declare("COINS", {.kind = platform::PrefRule::Kind::Float, .min = 0});
        Prefs::Declare("CoinRewardTime", {.kind = platform::PrefRule::Kind::Int});
    }
    void TearDown() override {
        Log::CaptureToMemory(false);
        platform::Clock::UseSystemClock();
        platform::DataFolder::ResetCurrent();
    }
    std::size_t Entries(LogLevel level) const {
        std::size_t n = 0;
        // The comparison counts as 1 or 0, so n ends as the number of entries at this level.
        for (const auto& entry : Log::Captured()) n += entry.level == level;
        return n;
    }

    TempFolder temp;
    // Must stay below temp, whose path it needs when it is built.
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
    // The sum has no short decimal form, so it comes back equal only if the file keeps enough
    // digits.
    const float awkward = 0.1f + 0.2f;
    {
        Prefs prefs(folder);
        EXPECT_TRUE(prefs.SetFloat("COINS", 50));
        EXPECT_TRUE(prefs.SetInt("CoinRewardTime", 1766400500));
        EXPECT_TRUE(prefs.SetInt("Min", INT32_MIN));
        EXPECT_TRUE(prefs.SetFloat("Awkward", awkward));
    }
    // A fresh store has nothing in memory, so these values can only come from the file.
    Prefs again(folder);
    EXPECT_EQ(again.GetFloat("COINS"), 50.0f);
    EXPECT_EQ(again.GetInt("CoinRewardTime"), 1766400500);
    EXPECT_EQ(again.GetInt("Min"), INT32_MIN);
    EXPECT_EQ(again.GetFloat("Awkward"), awkward);  // bit for bit
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Entries(LogLevel::Exception), 0u);
}

TEST_F(PrefsTest, ANumberUnderTheOtherTypeReadsAsThatNumber) {
    // The section of the file and the type asked for may differ. 1766400500 read as a float gives
    // 1766400512, since floats of that size are 128 apart; the expected literal rounds the same
    // way.
    const struct {
        const char* text;
        const char* key;
        std::int32_t asInt;  // -1: not a whole number, reads as the default
        float asFloat;
    } cases[] = {
        {R"({"int": {"COINS": 75}})", "COINS", 75, 75.0f},
        {R"({"float": {"CoinRewardTime": 1766400500}})", "CoinRewardTime", 1766400500, 1766400500.0f},
        {R"({"int": {"Gold": 3}})", "Gold", 3, 3.0f},
        {R"({"float": {"Share": 2.5}})", "Share", -1, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder own;
        TempFolder::Write(own.File("prefs.json"), std::string(c.text));
        Log::ClearCaptured();
        const Prefs prefs{platform::DataFolder(own.path())};
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetFloat(c.key, -1), c.asFloat);
        // A fraction asked for as an integer gives the default, but it is not damage: no warning
        // and no copy kept aside.
        EXPECT_TRUE(Log::Captured().empty());
        EXPECT_EQ(own.Names(), std::vector<std::string>{"prefs.json"});
    }
    Prefs prefs(folder);
    prefs.SetInt("COINS", 5);
    EXPECT_EQ(prefs.GetFloat("COINS", -1), 5.0f);
}

// Each key is read on its own: a bad one reads as its default with a warning, the others keep
// their values, and the file as it was is kept aside once.
TEST_F(PrefsTest, OneBadValueFallsBackAloneAndTheFileIsKeptAsideOnce) {
    const std::string coins = R"("float": {"COINS": 75})";
    const std::string gift = R"("int": {"CoinRewardTime": 1766400500})";
    const struct {
        std::string text;
        // The name that the warning must quote: a key, or in the last case the unknown section.
        const char* bad;
        const char* good;  // keeps its value
    } cases[] = {
        {R"({"int": {"CoinRewardTime": 3000000000}, )" + coins + "}", "CoinRewardTime", "COINS"},
        {R"({"int": {"CoinRewardTime": 1.5}, )" + coins + "}", "CoinRewardTime", "COINS"},
        {R"({"int": {"CoinRewardTime": "soon"}, )" + coins + "}", "CoinRewardTime", "COINS"},
        {R"({"float": {"CoinRewardTime": 1e12, "COINS": 75}})", "CoinRewardTime", "COINS"},
        {"{" + gift + R"(, "float": {"COINS": -5}})", "COINS", "CoinRewardTime"},
        {"{" + gift + R"(, "float": {"COINS": "NaN"}})", "COINS", "CoinRewardTime"},
        {"{" + gift + R"(, "float": {"COINS": "-Infinity"}})", "COINS", "CoinRewardTime"},
        {"{" + gift + R"(, "float": {"COINS": 1e300}})", "COINS", "CoinRewardTime"},
        {"{" + gift + R"(, "float": {"COINS": "many"}})", "COINS", "CoinRewardTime"},
        {R"({"int": {"CoinRewardTime": 1766400500, "COINS": 1}, "float": {"COINS": 1}})", "COINS",
         "CoinRewardTime"},
        {R"({"strings": {"COINS": 9}, )" + coins + "}", "strings", "COINS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder own;
        TempFolder::Write(own.File("prefs.json"), c.text);
        Log::ClearCaptured();
        {
            const Prefs prefs{platform::DataFolder(own.path())};
            // No case stores -1, so getting it back proves that the default was used.
            EXPECT_EQ(prefs.GetInt(c.bad, -1), -1);
            EXPECT_EQ(prefs.GetFloat(c.bad, -1), -1.0f);
            // GetFloat serves both good keys, as an integer can be read as a float.
            EXPECT_EQ(prefs.GetFloat(c.good), std::string(c.good) == "COINS" ? 75.0f : 1766400500.0f);
        }
        ASSERT_EQ(Entries(LogLevel::Warning), 1u);
        // Together with the line above, this means the warning is the only entry of any level.
        EXPECT_EQ(Log::Captured().size(), 1u);
        const std::string& warning = Log::Captured().back().text;
        EXPECT_NE(warning.find(std::string("\"") + c.bad + "\""), std::string::npos) << warning;
        EXPECT_NE(warning.find("prefs.json.corrupt-1766400000"), std::string::npos) << warning;
        EXPECT_EQ(own.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1766400000"}));
        // The copy must match the original byte for byte, so nothing the store dropped is lost.
        EXPECT_EQ(TempFolder::Read(own.File("prefs.json.corrupt-1766400000")),
                  std::vector<std::uint8_t>(c.text.begin(), c.text.end()));

        // The file was written again without the bad key: the next start is quiet.
        Log::ClearCaptured();
        // Opening the folder a second time must find a clean file; otherwise every start would
        // warn and add another copy.
        const Prefs again{platform::DataFolder(own.path())};
        EXPECT_FALSE(again.HasKey(c.bad));
        EXPECT_TRUE(Log::Captured().empty());
        EXPECT_EQ(own.Names().size(), 2u);
    }
}

TEST_F(PrefsTest, ARuleDeclaredAfterTheLoadChecksWhatTheFileHeld) {
    TempFolder::Write(temp.File("prefs.json"), std::string(R"({"int": {"Lives": -1, "Stars": 4}})"));
    platform::DataFolder::SetCurrent(folder);
    // Without a rule any integer is accepted, so -1 comes through although the default is 3.
    EXPECT_EQ(Prefs::Current().GetInt("Lives", 3), -1);
    // Declaring has to reach the store that is already loaded: -1 is now below the minimum, so
    // "Lives" falls back to 3, while "Stars" keeps its 4.
    Prefs::Declare("Lives", {.kind = platform::PrefRule::Kind::Int, .min = 0});
    EXPECT_EQ(Prefs::Current().GetInt("Lives", 3), 3);
    EXPECT_EQ(Prefs::Current().GetInt("Stars"), 4);
    EXPECT_EQ(Entries(LogLevel::Warning), 1u);
    EXPECT_EQ(temp.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1766400000"}));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "",
        "{\"int\": {\"CoinRewardTime\": 12",  // truncated
        "not json at all",
        "[1, 2, 3]",                                                // not an object
        "{\"float\": {\"COINS\": 1}}" + std::string(1 << 20, ' '),  // over 1 MiB
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TempFolder own;
        TempFolder::Write(own.File("prefs.json"), text);
        Log::ClearCaptured();
        Prefs prefs{platform::DataFolder(own.path())};
        EXPECT_EQ(prefs.GetInt("CoinRewardTime", -1), -1);
        EXPECT_EQ(prefs.GetFloat("COINS", -1), -1.0f);
        // Here the whole file is moved, not copied, so prefs.json is gone until the next write.
        // With a single bad value it stays and is written again.
        EXPECT_EQ(own.Names(), std::vector<std::string>{"prefs.json.corrupt-1766400000"});
        EXPECT_EQ(TempFolder::Read(own.File("prefs.json.corrupt-1766400000")),
                  std::vector<std::uint8_t>(text.begin(), text.end()));
        ASSERT_EQ(Entries(LogLevel::Warning), 1u);
        EXPECT_NE(Log::Captured().back().text.find("prefs.json.corrupt-1766400000"), std::string::npos);
        // Once the damaged file is out of the way, saving works as usual and creates a new
        // prefs.json.
        prefs.SetFloat("COINS", 3);
        EXPECT_EQ(Prefs(platform::DataFolder(own.path())).GetFloat("COINS"), 3.0f);
    }
}

TEST_F(PrefsTest, UnwritableFolderKeepsValuesInMemoryWithOneExceptionPerFailedWrite) {
    TempFolder::Write(temp.File("blocker"), "a file where the folder should be");
    Prefs prefs{platform::DataFolder(temp.File("blocker/jaywalk"))};
    // A false return means only that the value did not reach the disk; it is still set in memory,
    // as the reads below show.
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
    // The first store wrote 1 through the normal file system; this one works on the same folder
    // with every rename failing.
    Prefs prefs{platform::DataFolder(temp.path(), fs)};
    EXPECT_FALSE(prefs.SetInt("CoinRewardTime", 2));
    EXPECT_EQ(prefs.GetInt("CoinRewardTime"), 2);
    // Memory and disk now differ: this store reads 2, while a new one finds the 1 that was last
    // saved.
    EXPECT_EQ(Prefs(folder).GetInt("CoinRewardTime"), 1);
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Entries(LogLevel::Exception), 1u);
}

TEST_F(PrefsTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    TempFolder::Write(temp.File("prefs.json"), "{broken");
    testing_support::FaultyFileSystem fs;
    fs.FailEvery("Rename");
    Prefs prefs{platform::DataFolder(temp.path(), fs)};
    // The damaged file could not be moved aside, so it is the only copy of its content, and a save
    // must not replace it.
    EXPECT_FALSE(prefs.SetFloat("COINS", 1));
    EXPECT_EQ(TempFolder::Read(temp.File("prefs.json")),
              (std::vector<std::uint8_t>{'{', 'b', 'r', 'o', 'k', 'e', 'n'}));
}

// Not damage: the store starts empty in memory, and the file stays as it is all through the run.
TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAlone) {
    const std::string good = R"({"float": {"COINS": 75}})";
    for (const std::string& kind : testing_support::UnreadableKinds()) {
        SCOPED_TRACE(kind);
        TempFolder own;
        testing_support::FaultyFileSystem fs;
        const std::string path = own.File("prefs.json");
        // The file system is passed along so that a kind can be set up as a fault in it rather
        // than in the file, which is why the store below must use the same one.
        ASSERT_TRUE(testing_support::MakeUnreadable(kind, path, {good.begin(), good.end()}, fs));
        Log::ClearCaptured();
        Prefs prefs{platform::DataFolder(own.path(), fs)};
        EXPECT_EQ(prefs.GetFloat("COINS", -1), -1.0f);
        EXPECT_EQ(Entries(LogLevel::Exception), 1u);
        EXPECT_FALSE(prefs.SetFloat("COINS", 80));
        EXPECT_FALSE(prefs.SetInt("CoinRewardTime", 1));
        EXPECT_EQ(prefs.GetFloat("COINS"), 80.0f);  // the run goes on in memory
        // Still the one entry from loading: the two refused writes add none, unlike in a folder
        // that cannot be written, where each failed write logs its own.
        EXPECT_EQ(Entries(LogLevel::Exception), 1u);
        EXPECT_EQ(own.Names(), std::vector<std::string>{"prefs.json"});
        if (kind == "I/O error") {
            // TempFolder::Read does not go through the faulty file system, so it can see the bytes
            // that the store could not.
            EXPECT_EQ(TempFolder::Read(path), std::vector<std::uint8_t>(good.begin(), good.end()));
        }
    }
}

TEST_F(PrefsTest, CurrentFollowsTheCurrentFolder) {
    platform::DataFolder::SetCurrent(folder);
    Prefs::Current().SetInt("CoinRewardTime", 42);
    TempFolder other;
    platform::DataFolder::SetCurrent(platform::DataFolder(other.path()));
    // The new folder has no file, so the value set in the first one must not show through; after
    // switching back it is there again.
    EXPECT_EQ(Prefs::Current().GetInt("CoinRewardTime"), 0);
    platform::DataFolder::SetCurrent(folder);
    EXPECT_EQ(Prefs::Current().GetInt("CoinRewardTime"), 42);
}

}  // namespace
