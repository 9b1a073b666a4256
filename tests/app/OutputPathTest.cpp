/*
 * Checks the verdict of OutputPath::Check on paths a program may want to write: an empty message
 * for a usable path, otherwise one that names the obstacle. Each test prepares real files and
 * folders in a TempFolder and compares the whole message. The check must leave the disk as it
 * found it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/OutputPath.hpp"
#include "support/TempFolder.hpp"

namespace {

using testing_support::TempFolder;

TEST(OutputPathTest, AFileMayBeWrittenWhereItsFolderExists) {
    TempFolder scratch;
    TempFolder::Write(scratch.File("old.json"), std::string("{}"));
    ASSERT_EQ(::mkdir(scratch.File("sub").c_str(), 0700), 0);
    struct Case {
        std::string path;
        // Compared in full with message(), so the wording is part of what is tested.
        std::string error;  // empty: it may be written
    };
    // The cases cover the path itself and then its parent. A trailing slash means a folder even if
    // nothing exists there, and a line break in a name appears escaped in the message.
    const Case cases[] = {
        {scratch.File("new.json"), ""},
        {scratch.File("old.json"), ""},
        {scratch.File("sub/new.png"), ""},
        {"", "an empty path; give a file name"},
        {scratch.File("sub"), scratch.File("sub") + ": is a folder, not a file"},
        {scratch.File("new/"), scratch.File("new/") + ": names a folder, not a file"},
        {scratch.File("none/x.json"),
         scratch.File("none/x.json") + ": the folder " + scratch.File("none") + " does not exist"},
        {scratch.File("old.json/x.json"),
         scratch.File("old.json/x.json") + ": " + scratch.File("old.json") + " is not a folder"},
        {scratch.File("a\nb/x.json"),
         scratch.File("a\\nb/x.json") + ": the folder " + scratch.File("a\\nb") + " does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(app::OutputPath::Check(c.path).message(), c.error);
    }
    // The accepted new files were not created, and the 2 bytes of old.json are still there.
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"old.json", "sub"}));
    EXPECT_EQ(TempFolder::Read(scratch.File("old.json")).size(), 2u);
}

TEST(OutputPathTest, AFolderOrFileWithoutWriteAccessIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    TempFolder scratch;
    // Mode 0500 lets the owner list and enter the folder but not add files to it.
    ASSERT_EQ(::mkdir(scratch.File("locked").c_str(), 0500), 0);
    TempFolder::Write(scratch.File("readonly.log"), std::string("kept"));
    // Here the folder is writable and the file is not, so looking at the folder alone would miss
    // it.
    ASSERT_EQ(::chmod(scratch.File("readonly.log").c_str(), 0400), 0);
    EXPECT_EQ(app::OutputPath::Check(scratch.File("locked/x.json")).message(),
              scratch.File("locked/x.json") + ": the folder " + scratch.File("locked") +
                  " cannot be written in (Permission denied)");
    EXPECT_EQ(app::OutputPath::Check(scratch.File("readonly.log")).message(),
              scratch.File("readonly.log") + ": cannot be written (Permission denied)");
}

}  // namespace
