#include "platform/input/InputScript.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/CharConv.hpp"

namespace platform {
namespace {

// Parse cuts at '\n' only, so '\r' counts as a space here to let lines that end in "\r\n" read the
// same.
constexpr std::string_view kSpaces = " \t\r";
constexpr const char* kExpected = "expected hold, release, tap, key, back or quit";
constexpr const char* kKeys = "up, down, left, right, tab, shift+tab or enter";

// The result is a view into the argument's characters and must not outlive them. A blank input
// returns early, since substr would throw on npos.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view s, std::string_view& rest) {
    // Expects `s` trimmed: a leading space would give an empty word. `s` is a copy of the view, so
    // a caller may pass the same variable as `s` and `rest`.
    const auto end = s.find_first_of(kSpaces);
    const std::string_view word = s.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return word;
}

// Built by appends: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string(s).
std::string Quoted(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '\'';
    quoted += s;
    quoted += '\'';
    return quoted;
}

// Empty when `word` is a time in seconds (stored in `time`), else what is wrong with it.
std::string ParseTime(std::string_view word, double& time) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = platform::FromChars(word.data(), end, time);
    // `stop != end` refuses a number with a tail, such as "2.5s". NaN has to be refused here,
    // because it compares false with everything and would pass both the negative test below and
    // the order test in Parse.
    if (error != std::errc() || stop != end || !std::isfinite(time)) {
        return "bad time " + Quoted(word) + ": expected game seconds, a number such as 2.5";
    }
    if (time < 0) return "time " + std::string(word) + " is negative";
    return {};
}

bool KindOf(std::string_view word, ScriptAction::Kind& kind) {
    using Kind = ScriptAction::Kind;
    // A kind can be read from a script only if it is in this list; `kind` is left alone when
    // nothing matches.
    for (Kind each : {Kind::hold, Kind::release, Kind::tap, Kind::key, Kind::back, Kind::quit}) {
        if (word != ScriptAction::KindName(each)) continue;
        kind = each;
        return true;
    }
    return false;
}

std::string CannotRead(int error) { return std::string("cannot read the script: ") + std::strerror(error); }

// Empty when a file of this kind and size can be a script, else what is wrong with it.
std::string Unfit(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "is a folder, not a script file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file (a device or a pipe?), not a script file";
    // The limit itself is allowed: 1048576 bytes pass, 1048577 do not.
    if (static_cast<std::uintmax_t>(info.st_size) > InputScript::kMaxBytes) {
        return "is " + std::to_string(info.st_size) + " bytes; a script is at most 1 MiB";
    }
    return {};
}

// Reads the open file whole into `text`; empty when it did, else what is wrong. Never takes in
// more than one byte past the limit, even from a file that grows while it is read.
std::string ReadAll(int fd, std::string& text) {
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the file checked is the file read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return CannotRead(errno);
    if (std::string what = Unfit(info); !what.empty()) return what;
    // The spare byte tells a file at the limit from one beyond it: `size` can reach 1048577 only
    // if there was too much.
    text.resize(static_cast<std::size_t>(InputScript::kMaxBytes) + 1);
    std::size_t size = 0;
    while (size < text.size()) {
        // A read may return fewer bytes than asked, so each one continues at `size` until 0 marks
        // the end.
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return CannotRead(errno);
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > InputScript::kMaxBytes) return "grew past 1 MiB while it was read; a script is at most 1 MiB";
    // Drops the unused zero bytes, which would otherwise be parsed as text.
    text.resize(size);
    return {};
}

}  // namespace

Status InputScript::CheckFile(const std::string& path) {
    struct stat info {};
    std::string what = ::stat(path.c_str(), &info) == 0 ? Unfit(info) : CannotRead(errno);
    if (what.empty()) return Status::Ok();
    return Status::Error(ScriptError{path, 0, std::move(what)}.message());
}

Result<InputScript> InputScript::Load(const std::string& path) {
    // Non-blocking, so a pipe with no writer is refused below instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Status::Error(ScriptError{path, 0, CannotRead(errno)}.message());
    std::string text;
    // The outcome is held until the descriptor is closed, so failure and success both release it.
    std::string what = ReadAll(fd, text);
    ::close(fd);
    if (!what.empty()) return Status::Error(ScriptError{path, 0, std::move(what)}.message());
    return Parse(text, path);
}

Result<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ++lineNumber;

        ScriptAction action;
        bool empty = false;
        if (Status parsed = ParseLine(line, action, empty); !parsed)
            return Status::Error(ScriptError{fileName, lineNumber, parsed.message()}.message());
        if (empty) continue;
        // Equal times pass and keep their order in the file: 3, 3 is accepted, a following 2.5 is
        // not.
        if (!script.actions_.empty() && action.time < script.actions_.back().time) {
            // Written as read back, so two times that differ never print alike.
            return Status::Error(ScriptError{
                fileName, lineNumber,
                "time " + ScriptAction::TimeText(action.time) + " comes before the previous action's time " +
                    ScriptAction::TimeText(script.actions_.back().time) + "; list the actions in time order"}
                                     .message());
        }
        action.line = lineNumber;
        script.actions_.push_back(std::move(action));
    }
    return script;
}

Status InputScript::ParseLine(std::string_view line, ScriptAction& action, bool& empty) {
    // The comment goes first, so "5 hold # wait" becomes "5 hold", and a button name cannot
    // contain '#'.
    line = Trim(line.substr(0, line.find('#')));
    empty = line.empty();
    if (empty) return Status::Ok();

    std::string_view rest;
    const std::string_view timeWord = NextWord(line, rest);
    if (std::string what = ParseTime(timeWord, action.time); !what.empty()) return Status::Error(what);
    if (rest.empty()) return Status::Error("no action after the time; " + std::string(kExpected));

    const std::string_view kindWord = NextWord(rest, rest);
    if (!KindOf(kindWord, action.kind))
        return Status::Error("unknown action " + Quoted(kindWord) + "; " + kExpected);
    if (action.kind == ScriptAction::Kind::tap) {
        if (rest.empty()) return Status::Error("tap needs the object name of a button");
        // Takes all that is left, so "3 tap Play Again" names "Play Again". It is copied because
        // the line is a view into text that Load drops on return.
        action.button = std::string(rest);
        return Status::Ok();
    }
    if (action.kind == ScriptAction::Kind::key) {
        if (rest.empty()) return Status::Error(std::string("key needs a key: ") + kKeys);
        if (!ScriptAction::KeyOf(rest, action.key))
            return Status::Error("unknown key " + Quoted(rest) + "; expected " + kKeys);
        return Status::Ok();
    }
    // Only hold, release, back and quit get here, and they take no argument.
    if (!rest.empty()) return Status::Error("unexpected " + Quoted(rest) + " after " + std::string(kindWord));
    return Status::Ok();
}

}  // namespace platform
