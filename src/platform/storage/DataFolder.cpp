/*
 * Works out where the data folder is, builds file paths in it and keeps the process-wide current
 * folder. Resolve picks the path and may return an empty one, which becomes an error only when
 * Ensure is called. Changing or resetting the current folder also resets Prefs, so the two do not
 * drift apart.
 */
#include "platform/storage/DataFolder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/storage/Prefs.hpp"

namespace platform {

namespace {

std::optional<DataFolder>& CurrentFolder() {
    static std::optional<DataFolder> current;
    return current;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

const char* HomeFromPasswd() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

// Trailing slashes go, so "/a//" and "/a" give the same file paths; a lone "/" stays.
DataFolder::DataFolder(std::string path, FileSystem& fs)
    : path_(std::move(path)), fs_(&fs), leftAlone_(std::make_shared<std::map<std::string, std::string>>()) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

std::string DataFolder::Resolve(std::string_view dataDirOption, const char* xdgDataHome, const char* home) {
    if (!dataDirOption.empty()) return std::string(dataDirOption);
    // The base-directory convention ignores empty and relative values.
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/jaywalk";
    // The home value need not be absolute, only non-empty.
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/jaywalk";
    return "";
}

std::string DataFolder::Resolve(std::string_view dataDirOption) {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The passwd string belongs to the C library, and Resolve
    // copies it at once.
    if (home == nullptr || home[0] == '\0') home = HomeFromPasswd();
    return Resolve(dataDirOption, std::getenv("XDG_DATA_HOME"), home);
}

std::string DataFolder::FilePath(std::string_view name) const {
    std::string path = path_;
    path += '/';
    path += name;
    return path;
}

Status DataFolder::Ensure() const {
    if (path_.empty()) return Status::Error("no data folder: give --data-dir, or set HOME or XDG_DATA_HOME");
    return fs_->CreateFolders(path_);
}

// A path already listed keeps its first reason, as emplace does not replace.
void DataFolder::LeaveAlone(const std::string& path, std::string reason) const {
    leftAlone_->emplace(path, std::move(reason));
}

const std::string* DataFolder::LeftAloneReason(const std::string& path) const {
    const auto found = leftAlone_->find(path);
    return found == leftAlone_->end() ? nullptr : &found->second;
}

void DataFolder::SetCurrent(DataFolder folder) {
    CurrentFolder() = std::move(folder);
    Prefs::ResetCurrent();
}

// The reference points into the stored optional, so it must not be kept across ResetCurrent.
const DataFolder& DataFolder::Current() {
    auto& current = CurrentFolder();
    if (!current) current = DataFolder(Resolve(""));
    return *current;
}

void DataFolder::ResetCurrent() {
    CurrentFolder().reset();
    Prefs::ResetCurrent();
}

}  // namespace platform
