/*
 * Decides from file status and permissions alone whether a path could be written, asking about the
 * file itself if it exists and about its folder if not. The first obstacle found becomes the
 * message.
 */
#include "app/OutputPath.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Printable.hpp"

namespace app {
namespace fs = std::filesystem;

namespace {

platform::Status Error(const std::string& path, const std::string& what) {
    return platform::Status::Error(platform::Printable(path) + ": " + what);
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

platform::Status OutputPath::Check(const std::string& path) {
    if (path.empty()) return platform::Status::Error("an empty path; give a file name");
    std::error_code error;
    const fs::file_status file = fs::status(path, error);
    // A missing file has the type not_found and goes on; none means the status itself could not be
    // read.
    if (file.type() == fs::file_type::none) return Error(path, "cannot be reached (" + error.message() + ")");
    if (fs::is_directory(file)) return Error(path, "is a folder, not a file");
    // Overwriting needs no new folder entry, so the file's own permission settles it.
    if (fs::exists(file)) {
        if (::access(path.c_str(), W_OK) != 0) return Error(path, "cannot be written (" + Reason() + ")");
        return platform::Status::Ok();
    }
    // Catches a missing "out/", whose file name part is empty.
    if (fs::path(path).filename().empty()) return Error(path, "names a folder, not a file");
    const fs::path parent = fs::path(path).parent_path();
    // A bare "shot.png" has no parent, so the current folder is checked.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const fs::file_status folderStatus = fs::status(folder, error);
    if (folderStatus.type() == fs::file_type::none) {
        return Error(path, "the folder " + platform::Printable(folder) + " cannot be reached (" +
                               error.message() + ")");
    }
    if (!fs::exists(folderStatus))
        return Error(path, "the folder " + platform::Printable(folder) + " does not exist");
    if (!fs::is_directory(folderStatus)) return Error(path, platform::Printable(folder) + " is not a folder");
    // Creating a file needs both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return Error(
            path, "the folder " + platform::Printable(folder) + " cannot be written in (" + Reason() + ")");
    }
    return platform::Status::Ok();
}

}  // namespace app
