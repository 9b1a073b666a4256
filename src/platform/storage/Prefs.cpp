/*
 * Loads the settings into memory, weeds out values that cannot be used and writes the whole store
 * back after each set. Loading runs the text through ReadText and Check; rejected entries go to
 * Drop, which keeps a copy of the file before saving without them, while a damaged file goes to
 * MoveAside. When the original can be neither read nor preserved, LeaveAlone marks the path in the
 * folder and Save then refuses to write over it. The rules are shared by all stores, and Declare
 * applies a new one to the current store too.
 */
#include "platform/storage/Prefs.hpp"

#include <cmath>
#include <span>

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/SaveFailures.hpp"

namespace platform {

namespace {

constexpr std::size_t kMaxPrefsBytes = Prefs::kMaxFileBytes;

// Borrows the text's bytes, so the string must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The negated range test also turns away NaN, and it precedes the cast because casting an
// out-of-range double is undefined. 3.0 gives 3; 3.5 and 2147483648.0 give nullopt.
std::optional<std::int32_t> WholeInt32(double value) {
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Keeps whole bounds short in messages: 100 reads "100" rather than "100.000000".
std::string NumberText(double value) {
    if (const auto whole = WholeInt32(value)) return std::to_string(*whole);
    return std::to_string(value);
}

}  // namespace

std::map<std::string, PrefRule>& Prefs::Rules() {
    static std::map<std::string, PrefRule> rules;
    return rules;
}

Prefs::Prefs(DataFolder folder) : folder_(std::move(folder)), path_(folder_.path() + "/" + kFileName) {
    Load();
}

void Prefs::Load() {
    FileSystem& fs = folder_.fs();
    // None of these cases sets fileLost_, so ValueLost stays false for a file that was simply
    // missing.
    if (folder_.path().empty() || folder_.LeftAloneReason(path_) || !fs.Exists(path_)) return;
    std::vector<std::uint8_t> bytes;
    if (Status read = fs.ReadAll(path_, kMaxPrefsBytes, bytes); !read) {
        fileLost_ = true;
        LeaveAlone("it could not be read", "Cannot read " + path_ + " (" + read.message() + ")");
        return;
    }
    // The read stops one byte past the limit, which is enough to tell an oversized file from one
    // that just fits.
    if (bytes.size() > kMaxPrefsBytes) {
        MoveAside("larger than " + std::to_string(kMaxPrefsBytes) + " bytes");
        return;
    }
    loaded_.assign(bytes.begin(), bytes.end());
    PrefsFile::Parsed parsed = ReadText(loaded_);
    if (parsed.damage) {
        MoveAside(*parsed.damage);
        return;
    }
    values_ = std::move(parsed.values);
    // Marks the values Declare may still reject; a later set takes its key out of this set.
    for (const auto& [key, value] : values_) fromFile_.insert(key);
    // The problems name entries left out, or sections: a key of the same name as an unknown
    // section keeps its value.
    Drop(parsed.problems);
}

// Adds rule violations to the problems the parser found. Check may also change a value's type in
// place, so the map that comes back already fits the declared rules.
PrefsFile::Parsed Prefs::ReadText(const std::string& text) {
    PrefsFile::Parsed parsed = PrefsFile::Parse(text);
    for (auto it = parsed.values.begin(); it != parsed.values.end();) {
        const Status kept = Check(it->first, it->second);
        if (kept) {
            ++it;
            continue;
        }
        // The key is copied into the problem before erase invalidates the iterator.
        parsed.problems.push_back({it->first, kept.message()});
        it = parsed.values.erase(it);
    }
    return parsed;
}

// The strict counterpart of ReadText: a single unusable entry fails the whole text, and only the
// first problem is reported.
Result<PrefsFile::Values> Prefs::ReadAll(const std::string& text) {
    PrefsFile::Parsed parsed = ReadText(text);
    if (parsed.damage) return Status::Error(*parsed.damage);
    if (!parsed.problems.empty()) {
        const PrefsFile::Problem& first = parsed.problems.front();
        return Status::Error("\"" + Printable(first.key) + "\" " + first.what);
    }
    return std::move(parsed.values);
}

// Without a rule, a value need only be finite. An Int rule turns 5.0 into the int 5 and rejects
// 5.5; a Float rule turns the int 5 into 5.0. The type may have changed even when the range test
// then fails, so callers discard a rejected value.
Status Prefs::Check(const std::string& key, Value& value) {
    double number = 0;
    if (const auto* whole = std::get_if<std::int32_t>(&value)) {
        number = *whole;
    } else {
        number = std::get<double>(value);
        if (!std::isfinite(number)) return Status::Error("is not a finite number");
    }
    const auto rule = Rules().find(key);
    if (rule == Rules().end()) return Status::Ok();
    if (rule->second.kind == PrefRule::Kind::Int) {
        const auto whole = WholeInt32(number);
        if (!whole) return Status::Error("is not a 32-bit integer");
        value = *whole;
    } else {
        value = number;
    }
    // Both bounds are inclusive, and the infinite defaults let every finite number pass.
    if (number < rule->second.min) return Status::Error("is below " + NumberText(rule->second.min));
    if (number > rule->second.max) return Status::Error("is above " + NumberText(rule->second.max));
    return Status::Ok();
}

// Expects the bad entries to be gone from values_ already, since it ends by saving what is left
// there.
void Prefs::Drop(const std::vector<PrefsFile::Problem>& problems) {
    if (problems.empty()) return;
    for (const auto& problem : problems) droppedKeys_.insert(problem.key);
    // One copy serves the store's whole life: a later Drop, from Declare, names the same copy in
    // its warnings.
    if (keptAs_.empty()) {
        const Status copied =
            AtomicFile::CopyAside(folder_.fs(), path_, Bytes(loaded_), Clock::NowUnixSeconds(), keptAs_);
        if (copied) {
            loaded_.clear();
        } else {
            // Rewriting the file without the bad keys would then lose the only record of them.
            LeaveAlone("a copy of it could not be kept",
                       "Could not keep a copy of " + path_ + " (" + copied.message() + ")");
        }
    }
    const std::string kept = keptAs_.empty() ? "" : "; the file as it was is kept as " + keptAs_;
    for (const auto& problem : problems) {
        Log::Warning("Setting \"" + Printable(problem.key) + "\" in " + path_ + " " + problem.what +
                     "; it reads as its default" + kept);
    }
    // Checked here so that a file left alone does not also log a failed save and count in
    // SaveFailures.
    if (!folder_.LeftAloneReason(path_)) Save();
}

void Prefs::MoveAside(const std::string& reason) {
    values_.clear();
    fileLost_ = true;
    std::string movedTo;
    Status moved = AtomicFile::MoveAside(folder_.fs(), path_, Clock::NowUnixSeconds(), movedTo);
    // The new name, not the status, decides whether the file was moved; the status only supplies
    // the message when it was not.
    if (!movedTo.empty()) {
        Log::Warning("Damaged " + path_ + " (" + reason + ") moved aside as " + movedTo + "; starting empty");
        return;
    }
    LeaveAlone("damaged, and it could not be moved aside", "Could not keep " + path_ + ": damaged (" +
                                                               reason + ") and not moved aside (" +
                                                               moved.message() + ")");
}

void Prefs::LeaveAlone(const std::string& why, const std::string& reason) {
    folder_.LeaveAlone(path_, why);
    Log::Exception(reason + "; settings live in memory this run and the file is left as it is");
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&found->second)) return *value;
    // A stored 2.0 reads as 2, while 2.5 gives the default.
    return WholeInt32(std::get<double>(found->second)).value_or(defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // Ints beyond 24 bits may round: 16777217 reads as 16777216.
    if (const auto* value = std::get_if<std::int32_t>(&found->second)) return static_cast<float>(*value);
    return static_cast<float>(std::get<double>(found->second));
}

// The value is not held against the key's rule. A key dropped earlier still counts as lost in
// ValueLost after a set.
bool Prefs::SetInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    fromFile_.erase(key);
    return Save();
}

bool Prefs::SetFloat(const std::string& key, float value) {
    // Widening to double is exact, so GetFloat gives back the same float.
    values_[key] = static_cast<double>(value);
    fromFile_.erase(key);
    return Save();
}

bool Prefs::Save() {
    if (const std::string* why = folder_.LeftAloneReason(path_)) {
        Log::Warning("Settings not saved: " + path_ + " is left as it is (" + *why + ")");
        SaveFailures::Report();
        return false;
    }
    // The folder must exist before the write, and a failure here skips the write and is reported
    // the same way.
    Status status = folder_.Ensure();
    if (status) {
        const std::string text = PrefsFile::Format(values_);
        status = AtomicFile::Write(folder_.fs(), path_, Bytes(text));
    }
    if (status) return true;
    Log::Exception("Could not save settings: " + status.message());
    SaveFailures::Report();
    return false;
}

bool Prefs::ValueLost(const std::string& key) const { return fileLost_ || droppedKeys_.count(key) != 0; }

// The rule is stored even when no store is loaded yet; the next load then applies it.
void Prefs::Declare(const std::string& key, PrefRule rule) {
    Rules()[key] = rule;
    if (!current_) return;
    Prefs& store = *current_;
    const auto found = store.values_.find(key);
    if (found == store.values_.end() || !store.fromFile_.count(key)) return;  // what the game set is its own
    // Check works on the stored value itself, so a 3.0 from the file becomes the int 3 in memory
    // under an Int rule, without a save.
    if (const Status kept = store.Check(key, found->second); !kept) {
        // Erased before Drop, whose save would otherwise write the rejected value back.
        store.values_.erase(found);
        store.Drop({{key, kept.message()}});
    }
}

Prefs& Prefs::Current() {
    if (!current_) current_ = std::make_unique<Prefs>(DataFolder::Current());
    return *current_;
}

// Ends the life of any reference Current() gave out; the next call to it loads from disk again.
void Prefs::ResetCurrent() { current_.reset(); }

}  // namespace platform
