/*
 * Checks how game::DataManager keeps the level and the outfit record as two files in the current
 * data folder. A save replaces a whole file; a load returns the record or nothing, and a damaged
 * file is renamed aside while an unreadable one stays put and blocks later saves. The fixture
 * points the data folder, clock and log at test values, and a fault-injecting file system makes
 * chosen steps fail. Since those three are shared by the whole process, they are put back after
 * each test. The last two tests cover the outfit record on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/DataManager.hpp"
#include "persistence/SaveCodec.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "support/FaultyFileSystem.hpp"
#include "support/TempFolder.hpp"
#include "support/UnreadableFile.hpp"

namespace {

using game::CharactorData;
using game::DataManager;
using game::Player_Data;
using platform::Log;
using platform::LogLevel;
using testing_support::TempFolder;

// Gives each test an empty folder. temp is destroyed with the fixture, after TearDown has already
// stopped the data folder from pointing at it.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStdout(false);
        Log::CaptureToMemory(true);
        // A fixed time, because it becomes the suffix of a file that is set aside and the tests
        // compare the full name.
        platform::Clock::Set(1766400000);
        platform::DataFolder::SetCurrent(platform::DataFolder(temp.path()));
    }
    void TearDown() override {
        platform::DataFolder::ResetCurrent();
        platform::Clock::UseSystemClock();
        Log::CaptureToMemory(false);
    }
    // Filters by level, so a test can count warnings or exceptions without the LOAD lines getting
    // in the way.
    std::vector<std::string> Lines(LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& entry : Log::Captured())
            if (entry.level == level) lines.push_back(entry.text);
        return lines;
    }
    // Keeps the same folder but sends its operations through fs. fs is passed by reference and
    // must outlive the loads and saves that follow.
    void UseFileSystem(platform::FileSystem& fs) {
        platform::DataFolder::SetCurrent(platform::DataFolder(temp.path(), fs));
    }

    TempFolder temp;
};

TEST_F(DataManagerTest, FirstStartLogsLoadFindsNothingThenReadsTheSavedLevel) {
    EXPECT_FALSE(DataManager::Load());
    // LOAD is written even when there is no file, and a missing file is neither a warning nor an
    // exception.
    EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"LOAD"});
    DataManager::Save(Player_Data(1));
    const auto loaded = DataManager::Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 1);
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{"LOAD", "LOAD"}));
    // Two entries in total, at any level: the successful save between the loads logs nothing.
    EXPECT_EQ(Log::Captured().size(), 2u);
}

TEST_F(DataManagerTest, SavesAreWholeFilesOfTheRecordBytesAtTheLiteralPaths) {
    DataManager::Save(Player_Data(3));
    DataManager::Save(Player_Data(4));
    CharactorData outfit;
    outfit.addRecentlyPurchased("red");
    DataManager::SaveCharactorData(outfit);
    EXPECT_EQ(DataManager::LevelFilePath(), temp.path() + "/Data.fun");
    // Equal to the encoding of level 4 alone, so the second save replaced the first and did not
    // append to it.
    EXPECT_EQ(TempFolder::Read(temp.File("Data.fun")), game::SaveCodec::EncodeLevel(Player_Data(4)));
    EXPECT_EQ(TempFolder::Read(temp.File("Char.fun")), game::SaveCodec::EncodeOutfit(outfit));
    // Names lists the whole folder, so this also shows that no temporary file is left behind.
    EXPECT_EQ(temp.Names(), (std::vector<std::string>{"Char.fun", "Data.fun"}));
    ASSERT_TRUE(DataManager::LoadCharactorData());
    EXPECT_EQ(*DataManager::LoadCharactorData(), outfit);
}

TEST_F(DataManagerTest, TheDataFolderIsCreatedOnTheFirstSave) {
    // Neither "deep" nor "jaywalk" exists yet, so the save has to create more than one folder
    // level.
    platform::DataFolder::SetCurrent(platform::DataFolder(temp.File("deep/jaywalk")));
    EXPECT_FALSE(DataManager::LoadCharactorData());
    DataManager::SaveCharactorData(CharactorData());
    EXPECT_TRUE(std::filesystem::exists(temp.File("deep/jaywalk/Char.fun")));
}

TEST_F(DataManagerTest, AFileWithoutARecordIsMovedAsideAndLoadsAsNone) {
    const auto outfit = game::SaveCodec::EncodeOutfit(CharactorData());
    auto truncated = game::SaveCodec::EncodeLevel(Player_Data(9));
    // Half of a valid record: the beginning is right, but the data stops too soon.
    truncated.resize(truncated.size() / 2);
    // Everything here must load as none, for different reasons. The large file has 1048577 bytes,
    // one more than 1 MiB. The last three are well-formed records whose level is below 1, so
    // decoding succeeds and the value itself is refused; level 1, saved at the end of the loop
    // body, is accepted.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"truncated", truncated},
        {"another class", outfit},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}},
        {"over 1 MiB", std::vector<std::uint8_t>((1 << 20) + 1, 0)},
        {"level 0", game::SaveCodec::EncodeLevel(Player_Data(0))},
        {"level -5", game::SaveCodec::EncodeLevel(Player_Data(-5))},
        {"the lowest level", game::SaveCodec::EncodeLevel(Player_Data(INT32_MIN))},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // A new folder for each case, so the list of names below holds only what this case
        // produced.
        TempFolder own;
        platform::DataFolder::SetCurrent(platform::DataFolder(own.path()));
        TempFolder::Write(own.File("Data.fun"), bytes);
        Log::ClearCaptured();
        EXPECT_FALSE(DataManager::Load());
        // The only name left, so the file was moved and not copied; the bytes are kept unchanged
        // under the new name.
        EXPECT_EQ(own.Names(), std::vector<std::string>{"Data.fun.corrupt-1766400000"});
        EXPECT_EQ(TempFolder::Read(own.File("Data.fun.corrupt-1766400000")), bytes);
        ASSERT_EQ(Lines(LogLevel::Warning).size(), 1u);
        EXPECT_NE(Lines(LogLevel::Warning)[0].find("Data.fun.corrupt-1766400000"), std::string::npos);
        DataManager::Save(Player_Data(1));  // the start-up goes on with a fresh record
        EXPECT_EQ(DataManager::Load()->level, 1);
    }
}

TEST_F(DataManagerTest, ADamagedOutfitFileIsMovedAsideAndTheLevelIsUntouched) {
    DataManager::Save(Player_Data(12));
    // A valid record, but of the level kind, in the outfit's place. It has to be refused for its
    // type and not for broken bytes.
    TempFolder::Write(temp.File("Char.fun"), game::SaveCodec::EncodeLevel(Player_Data(12)));
    EXPECT_FALSE(DataManager::LoadCharactorData());
    EXPECT_TRUE(std::filesystem::exists(temp.File("Char.fun.corrupt-1766400000")));
    EXPECT_EQ(DataManager::Load()->level, 12);
}

TEST_F(DataManagerTest, AMissingOutfitFileBesideALevelFileIsNoneAndChangesNothing) {
    DataManager::Save(Player_Data(5));
    EXPECT_FALSE(DataManager::LoadCharactorData());
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"Data.fun"});
    EXPECT_TRUE(Lines(LogLevel::Warning).empty());
}

TEST_F(DataManagerTest, AFailedSaveLogsOneExceptionAndKeepsTheOldFile) {
    DataManager::Save(Player_Data(6));
    const auto before = TempFolder::Read(temp.File("Data.fun"));
    // The steps of a save up to the moment the new file takes the old one's place. A failure in
    // any of them must leave the old bytes and remove the temporary file, which the last check of
    // the loop confirms.
    for (const char* step : {"CreateTemp", "WriteAll", "SyncFile", "Rename"}) {
        SCOPED_TRACE(step);
        testing_support::FaultyFileSystem fs;
        fs.FailEvery(step);
        UseFileSystem(fs);
        Log::ClearCaptured();
        EXPECT_FALSE(DataManager::Save(Player_Data(7)));
        ASSERT_EQ(Lines(LogLevel::Exception).size(), 1u);
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // text starts with this prefix.
        EXPECT_EQ(Lines(LogLevel::Exception)[0].rfind("Save failed, the previous file is kept: ", 0), 0u);
        EXPECT_EQ(TempFolder::Read(temp.File("Data.fun")), before);
        EXPECT_EQ(temp.Names(), std::vector<std::string>{"Data.fun"});
    }
}

// The one exception entry says what is on disk after the failure.
TEST_F(DataManagerTest, AFailedSaveSaysWhatHappened) {
    // The third case differs in kind. When the folder flush fails, the rename has already put the
    // new file in place, so Save returns true and the entry begins with "Saved " although it is
    // logged as an exception.
    const struct {
        const char* what;
        const char* failingStep;
        bool folder;
        const char* message;  // how the entry begins
        bool saved;
    } cases[] = {
        {"no earlier file", "Rename", true, "Save failed, nothing was written: ", false},
        {"no data folder", "", false, "Save failed, nothing was written: ", false},
        {"the folder not flushed", "SyncFolder", true, "Saved ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        testing_support::FaultyFileSystem fs;
        if (*c.failingStep) fs.FailEvery(c.failingStep);
        platform::DataFolder::SetCurrent(platform::DataFolder(c.folder ? own.path() : "", fs));
        Log::ClearCaptured();
        EXPECT_EQ(DataManager::Save(Player_Data(7)), c.saved);
        ASSERT_EQ(Lines(LogLevel::Exception).size(), 1u);
        EXPECT_EQ(Lines(LogLevel::Exception)[0].rfind(c.message, 0), 0u) << Lines(LogLevel::Exception)[0];
        EXPECT_EQ(own.Names(), c.saved ? std::vector<std::string>{"Data.fun"} : std::vector<std::string>{});
    }
}

// Not damage: nothing is moved, one exception entry, and no save of the run writes over it.
TEST_F(DataManagerTest, AFileThatCannotBeReadIsLeftAloneForTheRun) {
    // Also used for the outfit file: the load fails before the contents matter, so the record kind
    // makes no difference here.
    const auto level37 = game::SaveCodec::EncodeLevel(Player_Data(37));
    for (const std::string& kind : testing_support::UnreadableKinds()) {
        for (const bool outfit : {false, true}) {
            SCOPED_TRACE(kind + (outfit ? " outfit" : " level"));
            TempFolder own;
            testing_support::FaultyFileSystem fs;
            platform::DataFolder::SetCurrent(platform::DataFolder(own.path(), fs));
            const std::string path = outfit ? DataManager::OutfitFilePath() : DataManager::LevelFilePath();
            // Runs after the data folder is set, because the path comes from DataManager and
            // depends on the current folder.
            ASSERT_TRUE(testing_support::MakeUnreadable(kind, path, level37, fs));
            Log::ClearCaptured();
            // Two rounds show that the state lasts: the second load fails as quietly as the first
            // was loud, and the second save is refused like the first.
            for (int load = 0; load < 2; ++load) {
                EXPECT_FALSE(outfit ? DataManager::LoadCharactorData().has_value()
                                    : DataManager::Load().has_value());
                EXPECT_FALSE(outfit ? DataManager::SaveCharactorData(CharactorData())
                                    : DataManager::Save(Player_Data(1)));
            }
            // One exception for two loads, against one warning for each of the two saves.
            EXPECT_EQ(Lines(LogLevel::Exception).size(), 1u);
            EXPECT_EQ(Lines(LogLevel::Warning).size(), 2u) << "each skipped save says so";
            // The file keeps its own name. Setting it aside as corrupt would be wrong, since its
            // contents may be intact.
            EXPECT_EQ(own.Names(), std::vector<std::string>{outfit ? "Char.fun" : "Data.fun"});
            if (kind == "FIFO") {
                // Still a FIFO, so no save has replaced it with a regular file.
                EXPECT_TRUE(std::filesystem::is_fifo(path));
            }
            if (kind == "I/O error") {
                EXPECT_EQ(TempFolder::Read(path), level37);
            }
            // In the level rounds there is no outfit file, so the answer is true; in the outfit
            // rounds the file exists and merely cannot be read, so it is false.
            EXPECT_EQ(DataManager::NoOutfitYet(), !outfit) << "an unreadable outfit file is no first start";
        }
    }
}

TEST_F(DataManagerTest, ADamagedFileThatCannotBeMovedAsideIsNotWrittenOver) {
    const std::vector<std::uint8_t> damaged = {'h', 'e', 'l', 'l', 'o'};
    TempFolder::Write(temp.File("Data.fun"), damaged);
    testing_support::FaultyFileSystem fs;
    // Setting a damaged file aside is a rename, so this failure leaves it under its own name,
    // where a later save would hit it.
    fs.FailEvery("Rename");
    UseFileSystem(fs);
    EXPECT_FALSE(DataManager::Load());
    EXPECT_EQ(Lines(LogLevel::Exception).size(), 1u);
    EXPECT_FALSE(DataManager::Save(Player_Data(1)));
    EXPECT_EQ(TempFolder::Read(temp.File("Data.fun")), damaged);
}

TEST_F(DataManagerTest, AnOutfitSetAsideAsDamagedIsNoFirstStart) {
    EXPECT_TRUE(DataManager::NoOutfitYet());
    DataManager::Save(Player_Data(4));
    EXPECT_TRUE(DataManager::NoOutfitYet()) << "the level file does not count";
    TempFolder::Write(temp.File("Char.fun"), std::string("damaged"));
    // The file only has to exist for this to be false; nothing has tried to decode it yet.
    EXPECT_FALSE(DataManager::NoOutfitYet());
    EXPECT_FALSE(DataManager::LoadCharactorData());
    EXPECT_FALSE(std::filesystem::exists(temp.File("Char.fun")));
    // Char.fun is gone by now, yet the answer stays false. Looking for that one name would not be
    // enough to tell a first start from a lost outfit.
    EXPECT_FALSE(DataManager::NoOutfitYet());
}

TEST_F(DataManagerTest, ResetDeletesBothFilesAndAMissingFileIsNoError) {
    DataManager::Save(Player_Data(2));
    DataManager::SaveCharactorData(CharactorData());
    DataManager::Reset();
    EXPECT_TRUE(temp.Names().empty());
    // The second call finds an empty folder and must not report the missing files.
    DataManager::Reset();
    EXPECT_TRUE(Lines(LogLevel::Exception).empty());
}

TEST_F(DataManagerTest, AFailedDeletionIsLoggedAndLeavesTheLevelFile) {
    DataManager::Save(Player_Data(2));
    DataManager::SaveCharactorData(CharactorData());
    testing_support::FaultyFileSystem fs(1);  // the first deletion, the outfit file's, fails
    UseFileSystem(fs);
    DataManager::Reset();
    EXPECT_EQ(Lines(LogLevel::Exception).size(), 1u);
    // Only the first operation fails, yet both files remain: Reset stops at the outfit file and
    // does not go on to the level. The player is not left with a fresh level beside an old outfit.
    EXPECT_EQ(temp.Names(), (std::vector<std::string>{"Char.fun", "Data.fun"}));
}

TEST_F(DataManagerTest, ResetWithoutADataFolderTouchesNothing) {
    testing_support::FaultyFileSystem fs;
    platform::DataFolder::SetCurrent(platform::DataFolder("", fs));
    DataManager::Reset();
    // Not one file operation is attempted, so Reset checks for the folder first instead of failing
    // on it.
    EXPECT_EQ(fs.steps(), 0);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST(CharactorDataTest, AFreshRecordOwnsDefaultOnlyAndHasItSelected) {
    const CharactorData fresh;
    // The owned outfits form a dictionary in which an id is stored as both key and value.
    ASSERT_EQ(fresh.ownedCharactors.Count(), 1u);
    EXPECT_EQ(*fresh.ownedCharactors.Find("default"), "default");
    EXPECT_EQ(fresh.currentCharactorId, "default");
}

TEST(CharactorDataTest, OwnershipChecksLogTheirAnswerAndPurchasesAreAddedOnce) {
    // Without the fixture, this test has to turn log capture on itself and off again at the end.
    Log::SetStdout(false);
    Log::CaptureToMemory(true);
    CharactorData record;
    // Adding asks isCharactorOwned first, and that logs its answer. The first red gives False and
    // is added; the second red and default give True and change nothing; the direct question about
    // blue gives the last False.
    record.addRecentlyPurchased("red");
    record.addRecentlyPurchased("red");
    record.addRecentlyPurchased("default");
    EXPECT_EQ(record.ownedCharactors.pairs(),
              (std::vector<platform::StringDictionary::Pair>{{"default", "default"}, {"red", "red"}}));
    EXPECT_FALSE(record.isCharactorOwned("blue"));
    std::vector<std::string> lines;
    for (const auto& entry : Log::Captured()) lines.push_back(entry.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"False", "True", "True", "False"}));
    // Blue is not owned, as the check above showed, and is selected all the same. Callers have to
    // ask about ownership themselves.
    record.setSelectedCharactor("blue");  // no ownership check
    EXPECT_EQ(record.currentCharactorId, "blue");
    Log::CaptureToMemory(false);
}

}  // namespace
