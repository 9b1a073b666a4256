#include "platform/storage/Prefs.hpp"

#include <span>

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/PrefsFile.hpp"

namespace platform {

namespace {
constexpr std::size_t kMaxPrefsBytes = 1 << 20;
}

Prefs::Prefs(DataFolder folder) : folder_(std::move(folder)), path_(folder_.path() + "/" + kFileName) {
    Load();
}

void Prefs::Load() {
    FileSystem& fs = folder_.fs();
    if (folder_.path().empty() || !fs.Exists(path_)) return;
    std::vector<std::uint8_t> bytes;
    if (Status read = fs.ReadAll(path_, kMaxPrefsBytes, bytes); !read) {
        MoveAside(read.message());
        return;
    }
    const std::string text(bytes.begin(), bytes.end());
    if (auto damage = PrefsFile::Parse(text, values_)) MoveAside(*damage);
}

void Prefs::MoveAside(const std::string& reason) {
    values_.clear();
    std::string movedTo;
    Status moved = AtomicFile::MoveAside(folder_.fs(), path_, Clock::NowUnixSeconds(), movedTo);
    if (!movedTo.empty()) {
        Log::Warning("Damaged " + path_ + " (" + reason + ") moved aside as " + movedTo + "; starting empty");
        return;
    }
    keepOut_ = "damaged " + path_ + " could not be moved aside (" + moved.message() + ")";
    Log::Exception("Could not keep " + path_ + ": " + keepOut_ + "; settings live in memory only");
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

bool Prefs::SetInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    return Save();
}

bool Prefs::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    return Save();
}

bool Prefs::Save() {
    Status status = Status::Ok();
    if (!keepOut_.empty()) status = Status::Error(keepOut_);
    if (status) status = folder_.Ensure();
    if (status) {
        const std::string text = PrefsFile::Format(values_);
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        status = AtomicFile::Write(folder_.fs(), path_, std::span<const std::uint8_t>(data, text.size()));
    }
    if (!status) Log::Exception("Could not save settings: " + status.message());
    return status.ok();
}

Prefs& Prefs::Current() {
    if (!current_) current_ = std::make_unique<Prefs>(DataFolder::Current());
    return *current_;
}

void Prefs::ResetCurrent() { current_.reset(); }

}  // namespace platform
