/*
 * These tests cover how the data folder path is chosen, how the folder is created, and how a
 * process-wide current folder is set and reset. Resolve works purely on the strings it is given
 * here, so the table needs no changes to the environment. A path is only text until Ensure is
 * called, which creates the folder and reports failure as a Status.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/DataFolder.hpp"
#include "support/TempFolder.hpp"

namespace {

// A null xdg or home stands for a value that is not set; an expected empty string means that no
// folder could be found.
struct ResolveCase {
    const char* option;
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataFolder, ResolvesOptionThenXdgThenHome) {
    // The option is taken as it stands, even when relative, while the other two get a suffix:
    // "/xdg" becomes "/xdg/jaywalk". An xdg value that is empty, null or not absolute is passed
    // over in favour of home.
    const ResolveCase cases[] = {
        {"/tmp/given", "/xdg", "/home/ann", "/tmp/given"},
        {"relative/dir", "/xdg", "/home/ann", "relative/dir"},
        {"", "/xdg", "/home/ann", "/xdg/jaywalk"},
        {"", "", "/home/ann", "/home/ann/.local/share/jaywalk"},
        {"", "not/absolute", "/home/ann", "/home/ann/.local/share/jaywalk"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/jaywalk"},
        {"", nullptr, nullptr, ""},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(std::string("option '") + c.option + "'");
        EXPECT_EQ(platform::DataFolder::Resolve(c.option, c.xdg, c.home), c.expected);
    }
}

TEST(DataFolder, EnsureCreatesTheFolderAndItsParents) {
    testing_support::TempFolder temp;
    // The trailing slash is dropped from the path, so FilePath joins with a single one.
    const platform::DataFolder folder(temp.File("a/b/jaywalk/"));
    EXPECT_EQ(folder.path(), temp.File("a/b/jaywalk"));
    EXPECT_EQ(folder.FilePath("prefs.json"), temp.File("a/b/jaywalk/prefs.json"));
    ASSERT_TRUE(folder.Ensure().ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_TRUE(folder.Ensure().ok());  // again: already there
}

TEST(DataFolder, EnsureReportsAPathThatCannotBeAFolder) {
    testing_support::TempFolder temp;
    testing_support::TempFolder::Write(temp.File("file"), "x");
    // The parent in this path is a regular file, so creating the folder below it has to fail.
    const platform::DataFolder folder(temp.File("file/jaywalk"));
    const platform::Status status = folder.Ensure();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("file"), std::string::npos) << status.message();
    EXPECT_FALSE(platform::DataFolder("").Ensure().ok());
}

TEST(DataFolder, CurrentIsWhatWasSetUntilReset) {
    testing_support::TempFolder temp;
    platform::DataFolder::SetCurrent(platform::DataFolder(temp.path()));
    EXPECT_EQ(platform::DataFolder::Current().path(), temp.path());
    platform::DataFolder::ResetCurrent();
    EXPECT_EQ(platform::DataFolder::Current().path(), platform::DataFolder::Resolve(""));
}

}  // namespace
