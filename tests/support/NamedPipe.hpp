#pragma once
#include <sys/stat.h>

#include <string>

namespace testing_support {

// Makes a named pipe at `path`; false where the file system has none to make (a WebAssembly
// test under node gets a plain file from mkfifo), so the case that needs one is left out.
inline bool MakeNamedPipe(const std::string& path) {
    struct stat info {};
    return mkfifo(path.c_str(), 0600) == 0 && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace testing_support
