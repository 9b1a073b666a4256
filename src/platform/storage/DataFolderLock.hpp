#pragma once
#include <initializer_list>
#include <string_view>

#include "platform/core/Result.hpp"
#include "platform/storage/DataFolder.hpp"

namespace platform {

// A game's hold on its data folder, so that a second game on the same folder cannot write over
// the first one's progress: an flock on the folder's lock file. The system drops it when the
// process ends in any way, so a killed game leaves no stale lock. Move-only; the lock goes with
// the object.
class DataFolderLock {
public:
    // Creates the folder when missing and takes its lock; once it is held, removes the temporary
    // files that saves of `savedFiles` (names in the folder) cut short by a crash left there:
    // regular files named as AtomicFile names them, nothing else. Fails only when another process
    // holds the lock. A folder that cannot be made or locked for another reason (the lock file a
    // symbolic link, say) is no failure here (the lock is then not held, with a warning): the
    // game plays on and its saves say what fails.
    static Result<DataFolderLock> Acquire(const DataFolder& folder,
                                          std::initializer_list<std::string_view> savedFiles = {});

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    ~DataFolderLock();

    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "jaywalk.lock";

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    static void RemoveLeftoverTemps(const DataFolder& folder,
                                    std::initializer_list<std::string_view> savedFiles);

    int fd_ = -1;
};

}  // namespace platform
