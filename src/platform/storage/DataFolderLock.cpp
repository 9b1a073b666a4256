/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open while the
 * object lives. Acquire ends in one of three ways: an object that holds the lock, an object with
 * descriptor -1 after a warning, or a Busy status. Leftover temporary files are cleared only in
 * the first case.
 */
#include "platform/storage/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"

namespace platform {

Result<DataFolderLock> DataFolderLock::Acquire(const DataFolder& folder,
                                               std::initializer_list<std::string_view> savedFiles) {
    // Gives a successful Result whose held() is false, so a caller that needs the lock must check
    // both.
    const auto unlocked = [&](const std::string& why) {
        Log::Warning("The data folder " + folder.path() + " is not locked (" + why +
                     "); another game on it could write over this one's progress");
        return DataFolderLock(-1);
    };
    if (Status made = folder.Ensure(); !made) return unlocked(made.message());
    const std::string path = folder.FilePath(kFileName);
    // Never through a link: a dangling one would have the game create its target elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return unlocked("cannot open " + path + ": " + std::strerror(errno));
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Kept now because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Status::Busy("the data folder " + folder.path() + " is in use by another game");
        return unlocked("cannot lock " + path + ": " + std::strerror(error));
    }
    // Must follow the flock: without it, a matching file could be another game's save in progress.
    RemoveLeftoverTemps(folder, savedFiles);
    return DataFolderLock(fd);
}

void DataFolderLock::RemoveLeftoverTemps(const DataFolder& folder,
                                         std::initializer_list<std::string_view> savedFiles) {
    std::vector<std::string> names;
    // A folder that cannot be listed is left uncleaned, and the lock still stands.
    if (!folder.fs().List(folder.path(), names)) return;
    for (const std::string& name : names) {
        bool ours = false;
        for (std::string_view saved : savedFiles) ours |= FileSystem::IsTempNameOf(name, saved);
        const std::string path = folder.FilePath(name);
        // Whatever else bears such a name (a link, a folder) was not made by a save.
        if (!ours || !folder.fs().IsRegularFile(path)) continue;
        if (Status removed = folder.fs().Remove(path); !removed) {
            Log::Warning("A save cut short left " + path + ", which cannot be removed: " + removed.message());
        } else {
            Log::Warning("Removed " + path + ", left by a save cut short");
        }
    }
}

// The source is left with -1, so its destructor does not close the descriptor moved here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this check a self-move would close the descriptor and lose the lock.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the flock
}

}  // namespace platform
