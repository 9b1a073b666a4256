#pragma once
#include <sys/stat.h>

#include <string>

#include "support/TempFolder.hpp"

namespace testing_support {

// Makes a named pipe at `path`; false where the file system has none to make (a WebAssembly
// test under node gets a plain file from mkfifo), so the case that needs one is left out.
inline bool MakeNamedPipe(const std::string& path) {
    struct stat info {};
    return mkfifo(path.c_str(), 0600) == 0 && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Whether named pipes can be made here at all.
inline bool NamedPipesExist() {
    static const bool exist = [] {
        TempFolder temp;
        return MakeNamedPipe(temp.File("probe"));
    }();
    return exist;
}

}  // namespace testing_support
