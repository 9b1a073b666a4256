/*
 * Puts the storage layer's file steps on POSIX calls and turns each failure into a Status that
 * carries strerror's text. No state is kept between calls: CreateTemp hands the caller a
 * descriptor and a path, and the caller passes them on to the later steps. A durable replacement
 * of a file takes them in the order CreateTemp, WriteAll, SyncFile, CloseFile, Rename, SyncFolder,
 * so that the new bytes are on disk before the name points at them.
 */
#include "platform/storage/PosixFileSystem.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The error number is an argument because a close between the failure and this call may overwrite
// errno.
Status Failed(const std::string& what, const std::string& path, int error) {
    return Status::Error(what + " " + path + ": " + std::strerror(error));
}

}  // namespace

FileSystem& FileSystem::Real() {
    static PosixFileSystem real;
    return real;
}

// Matches the names CreateTemp makes: a non-empty file name, the marker, then exactly six
// characters, as many as the X's mkostemp replaces. Which six they are is not checked.
bool FileSystem::IsTempName(std::string_view name) {
    const auto marker = name.rfind(kTempMarker);
    return marker != std::string_view::npos && marker > 0 && name.size() == marker + kTempMarker.size() + 6;
}

// The length test comes first, so the substr offset is always within the name.
bool FileSystem::IsTempNameOf(std::string_view name, std::string_view file) {
    return name.size() == file.size() + kTempMarker.size() + 6 && name.starts_with(file) &&
           name.substr(file.size(), kTempMarker.size()) == kTempMarker;
}

// Creates each prefix of the path in turn: "/a/b" gives "" (skipped), "/a", then "/a/b". Folders
// that exist already are accepted, so repeating the call does no harm.
Status PosixFileSystem::CreateFolders(const std::string& path) {
    if (path.empty()) return Status::Error("no data folder given");
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        start = slash + 1;
        if (partial.empty()) continue;  // leading '/'
        // EEXIST also comes back when a plain file has the name; the stat after the loop catches
        // that for the last part.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return Failed("cannot create folder", partial, errno);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Failed("cannot reach folder", path, errno);
    if (!S_ISDIR(info.st_mode)) return Status::Error("not a folder: " + path);
    return Status::Ok();
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool PosixFileSystem::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A symbolic link gives false even when it points to a regular file, because lstat looks at the
// link itself.
bool PosixFileSystem::IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Status PosixFileSystem::ReadAll(const std::string& path, std::size_t maxBytes,
                                std::vector<std::uint8_t>& out) {
    out.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failed("cannot open", path, errno);
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Failed("cannot read", path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Status::Error("cannot read " + path + ": not a regular file");
    }
    std::uint8_t chunk[8192];
    Status status = Status::Ok();
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            status = Failed("cannot read", path, errno);
            break;
        }
        if (got == 0) break;
        // Keeps at most one byte over the limit: with maxBytes 10 and 8 bytes held, room is 3 and
        // out stops at 11.
        const std::size_t room = maxBytes + 1 - out.size();
        out.insert(out.end(), chunk, chunk + std::min(room, static_cast<std::size_t>(got)));
        if (out.size() > maxBytes) break;  // too large: the caller sees maxBytes + 1 bytes
    }
    ::close(fd);
    // A read that fails midway leaves no partial content behind.
    if (!status.ok()) out.clear();
    return status;
}

// The file is made beside its target because rename cannot cross file systems. On success the
// caller owns both the descriptor and the file; on failure tempPath is unchanged.
Status PosixFileSystem::CreateTemp(const std::string& nearPath, int& fd, std::string& tempPath) {
    std::string pattern = nearPath + std::string(kTempMarker) + "XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return Failed("cannot create a temporary file beside", nearPath, errno);
    ::fchmod(fd, 0644);  // mkstemp makes it 0600; saves are plain user files
    tempPath = pattern;
    return Status::Ok();
}

// A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte 4 with
// 6 left. An empty span succeeds without a write.
Status PosixFileSystem::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return Status::Error(std::string("cannot write: ") + std::strerror(errno));
        done += static_cast<std::size_t>(put);
    }
    return Status::Ok();
}

Status PosixFileSystem::SyncFile(int fd) {
    if (::fsync(fd) != 0) return Status::Error(std::string("cannot flush to disk: ") + std::strerror(errno));
    return Status::Ok();
}

Status PosixFileSystem::CloseFile(int fd) {
    // Linux frees the descriptor even when close reports an error, so it is never retried.
    if (::close(fd) != 0) return Status::Error(std::string("cannot close: ") + std::strerror(errno));
    return Status::Ok();
}

// An existing target is replaced in one step, so other processes see either the old file or the
// new one.
Status PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Failed("cannot rename " + from + " to", to, errno);
    return Status::Ok();
}

// Flushes the directory entries, without which a finished rename may be undone by a power loss. An
// empty name means the current folder.
Status PosixFileSystem::SyncFolder(const std::string& folder) {
    const std::string path = folder.empty() ? std::string(".") : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("cannot open folder", path, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) return Failed("cannot flush folder", path, error);
    return Status::Ok();
}

// A file that is already gone counts as removed.
Status PosixFileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failed("cannot delete", path, errno);
    return Status::Ok();
}

// Gives bare names in the order the system returns them, subfolders and hidden entries included.
Status PosixFileSystem::List(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return Failed("cannot list", folder, errno);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return Status::Ok();
}

}  // namespace platform
