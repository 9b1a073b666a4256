#pragma once
#include <string>
#include <string_view>

#include "platform/storage/FileSystem.hpp"
#include "platform/core/Status.hpp"

namespace platform {

// The persistent data folder: where the saves and prefs.json live. A small value (a path and the
// file system it is reached through, which must outlive it). Created on first use by Ensure().
// The game and the tests install the folder with SetCurrent; code that cannot be handed one
// (the static save operations, Prefs::Current) reads Current().
class DataFolder {
public:
    explicit DataFolder(std::string path, FileSystem& fs = FileSystem::Real());

    // --data-dir when given, else $XDG_DATA_HOME/jaywalk (absolute values only), else
    // $HOME/.local/share/jaywalk; "" when none of them is known.
    static std::string Resolve(std::string_view dataDirOption, const char* xdgDataHome, const char* home);
    // The same, from the process environment.
    static std::string Resolve(std::string_view dataDirOption);

    const std::string& path() const { return path_; }
    FileSystem& fs() const { return *fs_; }
    // The folder path with "/" and the name appended.
    std::string FilePath(std::string_view name) const;
    // Creates the folder (and its parents) when missing.
    Status Ensure() const;

    static void SetCurrent(DataFolder folder);  // also drops Prefs::Current, which reloads from here
    static const DataFolder& Current();         // the resolved default until SetCurrent
    static void ResetCurrent();

private:
    std::string path_;
    FileSystem* fs_;
};

}  // namespace platform
