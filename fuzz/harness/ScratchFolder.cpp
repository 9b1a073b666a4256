/*
 * Makes a uniquely named temporary folder, lets a harness fill, empty and list it, and deletes it
 * on destruction. Both listings share one recursive walk that examines entries without following
 * links. Clean-up ignores errors, while failing to make the folder throws.
 */
#include "harness/ScratchFolder.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fuzzing {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& name) {
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // path afterwards.
    std::string pattern = (fs::temp_directory_path() / ("jaywalk-fuzz-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads keep file system failures from throwing out of the destructor.
    std::error_code ignored;
    // Owner rights are added back first, as a folder left without them could be neither listed nor
    // emptied.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        // is_directory follows links, so links are excluded; otherwise the rights of a folder
        // outside this one could be changed.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void ScratchFolder::Clear() const {
    std::error_code ignored;
    // Removes the entries but keeps the folder itself, so path_ stays usable for the next input.
    for (const auto& entry : fs::directory_iterator(path_, ignored)) fs::remove_all(entry.path(), ignored);
}

void ScratchFolder::Write(const std::string& relative, std::span<const std::uint8_t> bytes) const {
    // The parent folder must already exist, since opening a stream does not create it; an existing
    // file is replaced.
    std::ofstream out(File(relative), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::Write(const std::string& relative, const std::string& text) const {
    Write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ScratchFolder::Read(const std::string& relative) const {
    std::ifstream in(File(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Calls `visit(relative path, lstat of it)` for every entry below `root`.
template <class Visit>
void EachEntry(const std::string& root, Visit visit) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
         it.increment(error)) {
        struct stat info {};
        // lstat describes a link itself rather than its target. An entry that cannot be examined
        // is left out of the listing.
        if (::lstat(it->path().c_str(), &info) != 0) continue;
        visit(it->path().lexically_relative(root).string(), info);
    }
}

}  // namespace

std::map<std::string, std::string> ScratchFolder::Snapshot() const {
    std::map<std::string, std::string> snapshot;
    EachEntry(path_, [&](const std::string& relative, const struct stat& info) {
        snapshot[relative] = "mode " + std::to_string(info.st_mode) + ", " + std::to_string(info.st_size) +
                             " bytes, written at " + std::to_string(info.st_mtim.tv_sec) + "." +
                             std::to_string(info.st_mtim.tv_nsec);
    });
    return snapshot;
}

std::map<std::string, std::string> ScratchFolder::Contents() const {
    std::map<std::string, std::string> contents;
    EachEntry(path_, [&](const std::string& relative, const struct stat& info) {
        if (S_ISDIR(info.st_mode)) {
            contents[relative] = "/";
        } else if (S_ISREG(info.st_mode)) {
            contents[relative] = Read(relative);
        } else {
            // Links, pipes and the like are listed but not opened: reading a pipe could block, and
            // a link could lead outside the folder.
            contents[relative] = "(not a file)";
        }
    });
    return contents;
}

}  // namespace fuzzing
