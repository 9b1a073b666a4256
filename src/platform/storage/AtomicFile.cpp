#include "platform/storage/AtomicFile.hpp"

#include "platform/storage/StorageFlush.hpp"

namespace platform {

namespace {

Status Failed(const std::string& path, const Status& step) {
    return Status::Error("could not write " + path + ": " + step.message());
}

// The first "<path>.corrupt-<unixTime>[-n]" (or ".replaced-") that is not taken.
Status FreeAsideName(FileSystem& fs, const std::string& path, std::int64_t unixTime, std::string& name,
                     AtomicFile::Aside why = AtomicFile::Aside::damaged) {
    const std::string base = AtomicFile::AsidePrefix(path, why) + std::to_string(unixTime);
    name = base;
    for (int copy = 2; fs.Exists(name); ++copy) {
        if (copy > 1000) {
            name.clear();
            return Status::Error("too many copies of " + path + " kept aside");
        }
        name = base + "-" + std::to_string(copy);
    }
    return Status::Ok();
}

}  // namespace

std::string AtomicFile::FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

Status AtomicFile::Write(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                         bool* inPlace) {
    if (inPlace) *inPlace = false;
    int fd = -1;
    std::string temp;
    if (Status made = fs.CreateTemp(path, fd, temp); !made) return Failed(path, made);

    Status step = fs.WriteAll(fd, bytes);
    if (step) step = fs.SyncFile(fd);
    const Status closed = fs.CloseFile(fd);
    if (step && !closed) step = closed;  // a deferred write error can surface only here
    if (step) step = fs.Rename(temp, path);
    if (!step) {
        fs.Remove(temp);  // best effort: the old file is what matters and it is untouched
        return Failed(path, step);
    }
    if (inPlace) *inPlace = true;
    // The new file is in place; without this flush a power cut could still bring the old one back.
    if (Status synced = fs.SyncFolder(FolderOf(path)); !synced) return Failed(path, synced);
    StorageFlush::AfterChange();
    return Status::Ok();
}

Status AtomicFile::MoveAside(FileSystem& fs, const std::string& path, std::int64_t unixTime,
                             std::string& movedTo) {
    if (Status named = FreeAsideName(fs, path, unixTime, movedTo); !named) return named;
    if (Status moved = fs.Rename(path, movedTo); !moved) {
        movedTo.clear();
        return moved;
    }
    Status synced = fs.SyncFolder(FolderOf(path));
    StorageFlush::AfterChange();
    return synced;
}

Status AtomicFile::CopyAside(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                             std::int64_t unixTime, std::string& copiedTo, Aside why) {
    if (Status named = FreeAsideName(fs, path, unixTime, copiedTo, why); !named) return named;
    bool inPlace = false;
    const Status written = Write(fs, copiedTo, bytes, &inPlace);
    if (inPlace) return Status::Ok();  // a copy that is there serves, flushed to disk or not
    copiedTo.clear();
    return written;
}

}  // namespace platform
