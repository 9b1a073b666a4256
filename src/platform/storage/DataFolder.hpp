#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Status.hpp"
#include "platform/storage/FileSystem.hpp"

namespace platform {

// The persistent data folder: where the saves and prefs.json live. A small value (a path and the
// file system it is reached through, which must outlive it). Created on first use by Ensure().
// Copies share the list of files this run leaves alone.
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

    // A file that is there but could not be read (or kept aside) must not be written over during
    // this run: whatever it holds may still be the player's. Why, or nullptr when it is free.
    void LeaveAlone(const std::string& path, std::string reason) const;
    const std::string* LeftAloneReason(const std::string& path) const;

    static void SetCurrent(DataFolder folder);  // also drops Prefs::Current, which reloads from here
    static const DataFolder& Current();         // the resolved default until SetCurrent
    static void ResetCurrent();

private:
    std::string path_;
    FileSystem* fs_;
    std::shared_ptr<std::map<std::string, std::string>> leftAlone_;
};

}  // namespace platform
