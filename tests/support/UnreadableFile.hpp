#pragma once
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FaultyFileSystem.hpp"
#include "support/NamedPipe.hpp"
#include "support/TempFolder.hpp"

namespace testing_support {

// The ways a file can be there and still not be read (the tests run as root, so permissions
// cannot show it): a FIFO, a folder, or a file with `bytes` whose every read through `fs` fails.
inline constexpr std::array<const char*, 3> kUnreadableKinds = {"FIFO", "folder", "I/O error"};

// Those of the kinds this file system can make (a WebAssembly test under node has no FIFOs).
inline std::vector<std::string> UnreadableKinds() {
    std::vector<std::string> kinds;
    for (const std::string kind : kUnreadableKinds) {
        if (kind != "FIFO" || NamedPipesExist()) kinds.push_back(kind);
    }
    return kinds;
}

// False when the file could not be made.
inline bool MakeUnreadable(const std::string& kind, const std::string& path,
                           const std::vector<std::uint8_t>& bytes, FaultyFileSystem& fs) {
    if (kind == "FIFO") return ::mkfifo(path.c_str(), 0644) == 0;
    if (kind == "folder") return std::filesystem::create_directory(path);
    TempFolder::Write(path, bytes);
    fs.FailEvery("ReadAll");
    return true;
}

}  // namespace testing_support
