#include "platform/services/PushInbox.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>
#include <variant>

#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/services/PushMessageFile.hpp"

namespace platform {
namespace fs = std::filesystem;

namespace {

// File names come from whoever drops the files: escaped before they reach the log.
std::string NameOf(const fs::path& file) { return Printable(file.filename().string()); }

constexpr const char* kDelivered = "delivered";
constexpr const char* kRejected = "rejected";

bool BeingWritten(const std::string& name) {
    return name.empty() || name.front() == '.' || (name.size() >= 4 && name.ends_with(".tmp"));
}

// The inbox and its subfolders are used only as folders of their own: through a link, reads and
// moves would reach outside the data folder.
bool FolderOfItsOwn(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A change older than this when the folder was listed cannot be followed by another within the
// same modification-time tick, so an unchanged time then means nothing arrived.
constexpr std::int64_t kSettleNanos = 1'000'000'000;

std::int64_t WallNanos() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);  // the clock file times are stamped with
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

PushInbox::PushInbox(fs::path folder, std::uintmax_t maxFileBytes)
    : folder_(std::move(folder)), maxFileBytes_(maxFileBytes) {}

std::vector<PushMessage> PushInbox::Collect() {
    std::vector<PushMessage> messages;
    for (const fs::path& file : Arrived()) {
        if (auto message = Take(file)) messages.push_back(std::move(*message));
    }
    return messages;
}

bool PushInbox::QuietSinceLastListing() {
    struct stat info {};
    if (::lstat(folder_.c_str(), &info) != 0) return false;
    const std::int64_t stamp = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (listed_ && stamp == listedStamp_ && listedStampSettled_) return true;
    listed_ = true;
    listedStamp_ = stamp;
    listedStampSettled_ = WallNanos() - stamp > kSettleNanos;
    return false;
}

std::vector<fs::path> PushInbox::Arrived() {
    std::vector<fs::path> files;
    if (QuietSinceLastListing()) return files;  // listing a folder allocates; a quiet one is skipped
    std::error_code error;
    fs::create_directories(folder_, error);
    if (!error && !FolderOfItsOwn(folder_)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        if (!folderReported_) {
            folderReported_ = true;
            const std::string why = "cannot be made, or is not a folder of its own (" + error.message() + ")";
            Log::Warning("push inbox " + Printable(folder_.string()) + " " + why +
                         "; no push messages will arrive");
        }
        return files;
    }
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (BeingWritten(name) || taken_.contains(name) || name == kDelivered || name == kRejected) continue;
        // A link is taken too, as no message: reading refuses to follow it.
        std::error_code typeError;
        const fs::file_status type = it->symlink_status(typeError);
        if (fs::is_regular_file(type) || fs::is_symlink(type)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<PushMessage> PushInbox::Take(const fs::path& file) {
    const Result<std::string> text = Read(file);
    Result<PushMessage> parsed = text ? PushMessageFile::Parse(*text) : Result<PushMessage>(text.status());
    if (parsed) {
        MoveTo(kDelivered, file);
        return std::move(parsed).value();
    }
    Log::Warning("push inbox: " + NameOf(file) + " is not a message (" + parsed.message() +
                 "); setting it aside in rejected/");
    MoveTo(kRejected, file);
    return std::nullopt;
}

Result<std::string> PushInbox::Read(const fs::path& file) const {
    // Not through a link, and not waiting on a FIFO for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return Status::Error("a link, not a file");
        return Status::Error(std::string("cannot open it: ") + std::strerror(errno));
    }
    std::string text;
    Status status = Status::Ok();
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        status = Status::Error("not a regular file");
    } else {
        char chunk[8192];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                status = Status::Error(std::string("cannot read it: ") + std::strerror(errno));
                break;
            }
            if (got == 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
            if (text.size() > maxFileBytes_) {
                status = Status::Error("larger than " + std::to_string(maxFileBytes_) + " bytes");
                break;
            }
        }
    }
    ::close(fd);
    if (!status) return status;
    return text;
}

void PushInbox::MoveTo(const char* subfolder, const fs::path& file) {
    // A file that moved is gone: a later one of the same name is a new message.
    const fs::path target = folder_ / subfolder;
    std::error_code error;
    fs::create_directories(target, error);
    if (!error && !FolderOfItsOwn(target)) error = std::make_error_code(std::errc::not_a_directory);
    // Never over an earlier one, nor over a link of that name.
    const auto taken = [](const fs::path& path) {
        std::error_code missing;
        return fs::exists(fs::symlink_status(path, missing));
    };
    fs::path destination = target / file.filename();
    for (int n = 1; !error && taken(destination); ++n) {
        destination = target / (file.filename().string() + "." + std::to_string(n));
    }
    if (!error) fs::rename(file, destination, error);
    if (error) {
        taken_.insert(file.filename().string());
        Log::Warning("push inbox: " + NameOf(file) + " cannot be moved to " + subfolder + "/ (" +
                     error.message() + "); it is taken once in this run");
    }
}

}  // namespace platform
