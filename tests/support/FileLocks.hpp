#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "support/TempFolder.hpp"

namespace testing_support {

// Whether the system's file locks hold here: two opens of one file cannot both take it. A
// WebAssembly test under node gets every lock granted, so the cases that need one skip.
inline bool FileLocksHold() {
    static const bool hold = [] {
        TempFolder temp;
        const std::string path = temp.File("probe.lock");
        const int first = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
        const int second = ::open(path.c_str(), O_RDWR);
        const bool result = first >= 0 && second >= 0 && ::flock(first, LOCK_EX | LOCK_NB) == 0 &&
                            ::flock(second, LOCK_EX | LOCK_NB) != 0;
        if (first >= 0) ::close(first);
        if (second >= 0) ::close(second);
        return result;
    }();
    return hold;
}

}  // namespace testing_support
