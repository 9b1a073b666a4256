/*
 * Turns files dropped into a folder into push messages, each taken once. Collect asks Arrived for
 * the candidate files, then Take reads and parses each one and moves it to a subfolder according
 * to the outcome. An unchanged folder modification time lets Arrived skip the listing. File errors
 * become log warnings, so one bad file does not stop the others.
 */
#include "platform/services/PushInbox.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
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

bool BeingWritten(const std::string& name) {
    return name.empty() || name.front() == '.' || (name.size() >= 4 && name.ends_with(".tmp"));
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
    // A folder that cannot be examined counts as not quiet, so Arrived goes on and tries to create
    // it.
    if (::stat(folder_.c_str(), &info) != 0) return false;
    const std::int64_t stamp = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (listed_ && stamp == listedStamp_ && listedStampSettled_) return true;
    // The time is recorded before Arrived lists, so a file dropped in during the listing changes
    // it and is seen next time. Moving files out changes it too, which costs one extra listing.
    listed_ = true;
    listedStamp_ = stamp;
    // For example, a folder changed at 10.0 s and listed at 10.4 is listed again on the next call;
    // once listed at 11.2 it is settled, and later calls skip it until its time changes.
    listedStampSettled_ = WallNanos() - stamp > kSettleNanos;
    return false;
}

std::vector<fs::path> PushInbox::Arrived() {
    std::vector<fs::path> files;
    if (QuietSinceLastListing()) return files;  // listing a folder allocates; a quiet one is skipped
    std::error_code error;
    // Tried at every listing, so a folder deleted during the run comes back; the warning is given
    // only once.
    fs::create_directories(folder_, error);
    if (error && !folderReported_) {
        folderReported_ = true;
        Log::Warning("push inbox " + Printable(folder_.string()) + " cannot be made (" + error.message() +
                     "); no push messages will arrive");
    }
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (BeingWritten(name) || taken_.contains(name)) continue;
        std::error_code typeError;
        // Leaves out the delivered and rejected subfolders, which sit in this same folder.
        if (it->is_regular_file(typeError)) files.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting makes the delivery order predictable.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<PushMessage> PushInbox::Take(const fs::path& file) {
    const Result<std::string> text = Read(file);
    // A failed read carries its status into the parse result, so unreadable and malformed files
    // share the rejection path below.
    Result<PushMessage> parsed = text ? PushMessageFile::Parse(*text) : Result<PushMessage>(text.status());
    if (parsed) {
        MoveTo("delivered", file);
        return std::move(parsed).value();
    }
    Log::Warning("push inbox: " + NameOf(file) + " is not a message (" + parsed.message() +
                 "); setting it aside in rejected/");
    MoveTo("rejected", file);
    return std::nullopt;
}

Result<std::string> PushInbox::Read(const fs::path& file) const {
    const Status tooLarge = Status::Error("larger than " + std::to_string(maxFileBytes_) + " bytes");
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return Status::Error("cannot read it: " + error.message());
    if (size > maxFileBytes_) return tooLarge;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::Error("cannot open it");
    std::ostringstream content;
    // Inserting an empty buffer sets the stream's fail bit, so an empty file must skip this and
    // reach the parser as empty text.
    if (size > 0 && !(content << in.rdbuf())) return Status::Error("cannot read it");
    std::string text = content.str();
    // Checked again because the file may have grown since its size was taken.
    if (text.size() > maxFileBytes_) return tooLarge;
    return text;
}

void PushInbox::MoveTo(const char* subfolder, const fs::path& file) {
    // A file that moved is gone: a later one of the same name is a new message.
    const fs::path target = folder_ / subfolder;
    std::error_code error;
    fs::create_directories(target, error);
    fs::path destination = target / file.filename();
    // A second a.json becomes a.json.1 and a third a.json.2. An error here or in making the
    // subfolder skips the rename and is reported below.
    for (int n = 1; !error && fs::exists(destination, error); ++n) {  // never overwrite an earlier one
        destination = target / (file.filename().string() + "." + std::to_string(n));
    }
    if (!error) fs::rename(file, destination, error);
    if (error) {
        // The file stays in the inbox, so Arrived must skip its name from now on; otherwise each
        // new listing would deliver or reject it again.
        taken_.insert(file.filename().string());
        Log::Warning("push inbox: " + NameOf(file) + " cannot be moved to " + subfolder + "/ (" +
                     error.message() + "); it is taken once in this run");
    }
}

}  // namespace platform
