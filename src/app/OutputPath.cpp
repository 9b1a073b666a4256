#include "app/OutputPath.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace app {

platform::Status CheckOutputPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return platform::Status::Error("an empty path");
    std::error_code error;
    const fs::path file(path);
    if (fs::is_directory(file, error)) return platform::Status::Error(path + " is a folder");
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return platform::Status::Error("no folder " + folder.string());
    if (::access(folder.c_str(), W_OK) != 0)
        return platform::Status::Error("cannot write in " + folder.string());
    if (fs::exists(file, error) && ::access(file.c_str(), W_OK) != 0)
        return platform::Status::Error("cannot write " + path);
    return platform::Status::Ok();
}

}  // namespace app
