#include "platform/services/PushInbox.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <variant>

#include "platform/core/Log.hpp"
#include "platform/services/PushMessageFile.hpp"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool BeingWritten(const std::string& name) {
    return name.empty() || name.front() == '.' || (name.size() >= 4 && name.ends_with(".tmp"));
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

std::vector<fs::path> PushInbox::Arrived() {
    std::vector<fs::path> files;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error && !folderReported_) {
        folderReported_ = true;
        Log::Warning("push inbox " + folder_.string() + " cannot be made (" + error.message() +
                     "); no push messages will arrive");
    }
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (BeingWritten(name) || taken_.contains(name)) continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<PushMessage> PushInbox::Take(const fs::path& file) {
    std::string text;
    std::string what = Read(file, text);
    if (what.empty()) {
        auto parsed = PushMessageFile::Parse(text);
        if (auto* message = std::get_if<PushMessage>(&parsed)) {
            MoveTo("delivered", file);
            return std::move(*message);
        }
        what = std::get<std::string>(parsed);
    }
    Log::Warning("push inbox: " + file.filename().string() + " is not a message (" + what + "); setting it aside in rejected/");
    MoveTo("rejected", file);
    return std::nullopt;
}

std::string PushInbox::Read(const fs::path& file, std::string& text) const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return "cannot read it: " + error.message();
    if (size > maxFileBytes_) return "larger than " + std::to_string(maxFileBytes_) + " bytes";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open it";
    std::ostringstream content;
    if (size > 0 && !(content << in.rdbuf())) return "cannot read it";
    text = content.str();
    if (text.size() > maxFileBytes_) return "larger than " + std::to_string(maxFileBytes_) + " bytes";
    return {};
}

void PushInbox::MoveTo(const char* subfolder, const fs::path& file) {
    // A file that moved is gone: a later one of the same name is a new message.
    const fs::path target = folder_ / subfolder;
    std::error_code error;
    fs::create_directories(target, error);
    fs::path destination = target / file.filename();
    for (int n = 1; !error && fs::exists(destination, error); ++n) {  // never overwrite an earlier one
        destination = target / (file.filename().string() + "." + std::to_string(n));
    }
    if (!error) fs::rename(file, destination, error);
    if (error) {
        taken_.insert(file.filename().string());
        Log::Warning("push inbox: " + file.filename().string() + " cannot be moved to " + subfolder + "/ (" +
                     error.message() + "); it is taken once in this run");
    }
}

}  // namespace platform
