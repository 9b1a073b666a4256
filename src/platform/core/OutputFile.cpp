/*
 * Writes a buffer to a path with POSIX calls, looping until every byte is taken; the first failure
 * that is not an interruption ends it with an error Status.
 */
#include "platform/core/OutputFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

Status Failed(const std::string& path, int error) {
    return Status::Error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace

Status OutputFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // Saved before close can overwrite errno. A write returning 0 sets no errno, so it is
            // reported as a full device.
            const int error = put < 0 ? errno : ENOSPC;
            ::close(fd);
            return Failed(path, error);
        }
        // A write may be partial: if 4 of 10 bytes went, the next offers 6.
        done += static_cast<std::size_t>(put);
    }
    // A deferred write error (a network file system's) can surface only here.
    if (::close(fd) != 0) return Failed(path, errno);
    return Status::Ok();
}

Status OutputFile::Write(const std::string& path, const std::string& text) {
    return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace platform
