/*
 * Checks the lock on a data folder from the caller's side: who gets it, when it is released, and
 * what happens when it cannot be had. Acquire has three outcomes here: a lock that is held, a
 * failure with a message because another holder is there, and a success whose lock is not held,
 * where the game goes on with a warning in the log. The fixture gives each test its own temporary
 * folder and an empty captured log, and one test forks a second process to be killed while holding
 * the lock.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "support/FileLocks.hpp"
#include "support/TempFolder.hpp"

namespace {

using platform::DataFolder;
using platform::DataFolderLock;
using testing_support::TempFolder;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetStdout(false);
        platform::Log::CaptureToMemory(true);
        // Emptied before each test, because the tests below expect exactly one captured entry.
        platform::Log::ClearCaptured();
    }
    void TearDown() override { platform::Log::CaptureToMemory(false); }

    TempFolder temp;
    // Must stay declared after temp: members are initialised in order of declaration, and this one
    // calls temp.File.
    DataFolder folder{temp.File("jaywalk")};
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheLockGoesWithIt) {
    if (!testing_support::FileLocksHold())
        GTEST_SKIP() << "no file locks here (a WebAssembly test under node)";
    auto first = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->held());
    const auto second = DataFolderLock::Acquire(folder);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.message(), "the data folder " + folder.path() + " is in use by another game");
    first = DataFolderLock::Acquire(DataFolder(temp.File("elsewhere")));  // the first lock goes
    EXPECT_TRUE(DataFolderLock::Acquire(folder));
}

// The system drops the lock of a process that is killed: no stale lock is left behind.
TEST_F(DataFolderLockTest, AKilledHolderLeavesNoLock) {
    if (!testing_support::FileLocksHold())
        GTEST_SKIP() << "no file locks here (a WebAssembly test under node)";
    // The child writes one byte here after its attempt at the lock, so the parent's read waits
    // until the attempt is over instead of racing it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child must never leave this block, or it would carry on with the test run as a second
    // process. It sleeps until SIGKILL, which runs no destructors, so the release can come only
    // from the system.
    if (holder == 0) {
        const auto lock = DataFolderLock::Acquire(folder);
        const char held = lock && lock->held() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    EXPECT_FALSE(DataFolderLock::Acquire(folder));
    ::kill(holder, SIGKILL);
    int status = 0;
    // kill only sends the signal. Waiting until the child has ended keeps the next Acquire from
    // meeting a holder that is still dying.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    const auto after = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(after) << after.message();
    EXPECT_TRUE(after->held());
    ::close(ready[0]);
    ::close(ready[1]);
}

// A link named as the lock file is not followed: its target, outside the folder, is not made.
TEST_F(DataFolderLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    ASSERT_TRUE(folder.Ensure());
    const std::string target = temp.File("elsewhere-made");
    // The link dangles, so opening through it with creation allowed would make the target. The
    // folder has to exist first for the link to be placed in it.
    std::filesystem::create_symlink(target, folder.FilePath(DataFolderLock::kFileName));
    const auto lock = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->held());
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(platform::Log::Captured().size(), 1u);
    EXPECT_EQ(platform::Log::Captured()[0].level, platform::LogLevel::Warning);
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsPlayedWithoutTheLock) {
    // A plain file stands where a parent directory is needed, so the folder beneath it cannot be
    // created, whatever rights the user running the test has.
    TempFolder::Write(temp.File("blocker"), std::string("a file where the folder should be"));
    const auto lock = DataFolderLock::Acquire(DataFolder(temp.File("blocker/jaywalk")));
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->held());
    ASSERT_EQ(platform::Log::Captured().size(), 1u);
    EXPECT_EQ(platform::Log::Captured()[0].level, platform::LogLevel::Warning);
}

}  // namespace
