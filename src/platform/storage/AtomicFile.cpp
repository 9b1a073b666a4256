#include "platform/storage/AtomicFile.hpp"

namespace platform {

namespace {

IoStatus Failed(const std::string& path, const IoStatus& step) {
    return IoStatus::Error("could not write " + path + ": " + step.message());
}

}  // namespace

std::string AtomicFile::FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

IoStatus AtomicFile::Write(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes) {
    int fd = -1;
    std::string temp;
    if (IoStatus made = fs.CreateTemp(path, fd, temp); !made) return Failed(path, made);

    IoStatus step = fs.WriteAll(fd, bytes);
    if (step) step = fs.SyncFile(fd);
    const IoStatus closed = fs.CloseFile(fd);
    if (step && !closed) step = closed;  // a deferred write error can surface only here
    if (step) step = fs.Rename(temp, path);
    if (!step) {
        fs.Remove(temp);  // best effort: the old file is what matters and it is untouched
        return Failed(path, step);
    }
    // The new file is in place; without this flush a power cut could still bring the old one back.
    if (IoStatus synced = fs.SyncFolder(FolderOf(path)); !synced) return Failed(path, synced);
    return IoStatus::Ok();
}

IoStatus AtomicFile::MoveAside(FileSystem& fs, const std::string& path, std::int64_t unixTime,
                               std::string& movedTo) {
    const std::string base = path + ".corrupt-" + std::to_string(unixTime);
    movedTo = base;
    for (int copy = 2; fs.Exists(movedTo); ++copy) {
        if (copy > 1000) return IoStatus::Error("too many damaged copies of " + path);
        movedTo = base + "-" + std::to_string(copy);
    }
    if (IoStatus moved = fs.Rename(path, movedTo); !moved) {
        movedTo.clear();
        return moved;
    }
    return fs.SyncFolder(FolderOf(path));
}

}  // namespace platform
