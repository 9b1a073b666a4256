/*
 * These tests pin down two promises of AtomicFile: a write leaves either the whole old file or the
 * whole new one, and moving a file aside never overwrites an earlier copy. The write tests drive
 * the same sequence of file steps through a FaultyFileSystem that stops at a chosen step, counted
 * from 1, then look at the real folder through TempFolder. The rename is the dividing line, so the
 * expected content depends on whether the stop came up to that step or after it.
 */
#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.hpp"
#include "support/FaultyFileSystem.hpp"
#include "support/TempFolder.hpp"

namespace {

using testing_support::FaultyFileSystem;
using testing_support::TempFolder;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's', '!'};

// The steps of one write, in order: create temp, write, flush, close, rename, flush folder.
constexpr int kSteps = 6;
// A stop at this step happens before the rename takes effect, so 5 still belongs to the old
// content and 6 is the first step that sees the new one.
constexpr int kRenameStep = 5;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    const std::string path = folder.File("Data.fun");
    TempFolder::Write(path, kOld);
    ASSERT_TRUE(platform::AtomicFile::Write(path, kNew).ok());
    EXPECT_EQ(TempFolder::Read(path), kNew);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Data.fun"});
}

TEST(AtomicFile, CrashBetweenAnyTwoStepsLeavesTheOldFileOrTheNewOneWhole) {
    // The loop runs one past the last step: 7 is never reached by a six-step write, so that round
    // covers a write that completes.
    for (int crashAt = 1; crashAt <= kSteps + 1; ++crashAt) {
        SCOPED_TRACE("crash at step " + std::to_string(crashAt));
        TempFolder folder;
        const std::string path = folder.File("Char.fun");
        TempFolder::Write(path, kOld);
        FaultyFileSystem fs(crashAt, FaultyFileSystem::Mode::crash);
        // The returned status is ignored because a crashed process would not get one; only what
        // lies on disk counts.
        platform::AtomicFile::Write(fs, path, kNew);
        EXPECT_EQ(TempFolder::Read(path), crashAt <= kRenameStep ? kOld : kNew);
    }
}

TEST(AtomicFile, CrashBeforeTheRenameOfAFirstSaveLeavesNoFile) {
    // With no earlier file, a stop at steps 1 to 5 must leave nothing under the final name, not
    // even an empty file.
    for (int crashAt = 1; crashAt <= kRenameStep; ++crashAt) {
        SCOPED_TRACE("crash at step " + std::to_string(crashAt));
        TempFolder folder;
        FaultyFileSystem fs(crashAt, FaultyFileSystem::Mode::crash);
        platform::AtomicFile::Write(fs, folder.File("Data.fun"), kNew);
        EXPECT_FALSE(std::filesystem::exists(folder.File("Data.fun")));
    }
}

TEST(AtomicFile, FailedStepIsReportedKeepsTheOldFileAndCleansUp) {
    for (int failAt = 1; failAt <= kRenameStep; ++failAt) {
        SCOPED_TRACE("failure at step " + std::to_string(failAt));
        TempFolder folder;
        const std::string path = folder.File("Data.fun");
        TempFolder::Write(path, kOld);
        // Without the crash mode the step fails but the code after it still runs, which is why
        // this test can demand a status and a removed temporary file, and the crash tests cannot.
        FaultyFileSystem fs(failAt);
        const platform::Status status = platform::AtomicFile::Write(fs, path, kNew);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
        EXPECT_EQ(TempFolder::Read(path), kOld);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Data.fun"});
    }
}

TEST(AtomicFile, FailedFolderFlushIsReportedWithTheNewFileInPlace) {
    TempFolder folder;
    const std::string path = folder.File("Data.fun");
    TempFolder::Write(path, kOld);
    // Step 6 comes after the rename, so the error does not mean the old content is still there: a
    // caller sees a failure although the new file is in place.
    FaultyFileSystem fs(kSteps);
    EXPECT_FALSE(platform::AtomicFile::Write(fs, path, kNew).ok());
    EXPECT_EQ(TempFolder::Read(path), kNew);
}

TEST(AtomicFile, WriteIntoAMissingFolderFails) {
    TempFolder folder;
    const platform::Status status = platform::AtomicFile::Write(folder.File("absent/Data.fun"), kNew);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("absent/Data.fun"), std::string::npos) << status.message();
}

TEST(AtomicFile, MoveAsideKeepsEveryDamagedCopy) {
    TempFolder folder;
    const std::string path = folder.File("prefs.json");
    std::string first, second;
    TempFolder::Write(path, kOld);
    ASSERT_TRUE(platform::AtomicFile::MoveAside(platform::FileSystem::Real(), path, 1766400000, first).ok());
    TempFolder::Write(path, kNew);
    // The same time stamp is passed twice on purpose, so the second name collides with the first
    // and has to gain the suffix "-2".
    ASSERT_TRUE(platform::AtomicFile::MoveAside(platform::FileSystem::Real(), path, 1766400000, second).ok());
    EXPECT_EQ(first, path + ".corrupt-1766400000");
    EXPECT_EQ(second, path + ".corrupt-1766400000-2");
    EXPECT_EQ(TempFolder::Read(first), kOld);
    EXPECT_EQ(TempFolder::Read(second), kNew);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
