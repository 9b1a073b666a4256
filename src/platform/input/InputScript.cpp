#include "platform/input/InputScript.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/CharConv.hpp"

namespace platform {
namespace {

constexpr std::string_view kSpaces = " \t\r";
constexpr const char* kExpected = "expected hold, release, tap or quit";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view s, std::string_view& rest) {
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
    if (error != std::errc() || stop != end || !std::isfinite(time)) {
        return "bad time " + Quoted(word) + ": expected game seconds, a number such as 2.5";
    }
    if (time < 0) return "time " + std::string(word) + " is negative";
    return {};
}

bool KindOf(std::string_view word, ScriptAction::Kind& kind) {
    using Kind = ScriptAction::Kind;
    if (word == "hold") kind = Kind::hold;
    else if (word == "release") kind = Kind::release;
    else if (word == "tap") kind = Kind::tap;
    else if (word == "quit") kind = Kind::quit;
    else return false;
    return true;
}

}  // namespace

InputScript::Result InputScript::Load(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return ScriptError{path, 0, "is a folder, not a script file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScriptError{path, 0, std::string("cannot read the script: ") + std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return ScriptError{path, 0, "cannot read the script: read error"};
    return Parse(text.str(), path);
}

InputScript::Result InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ++lineNumber;

        ScriptAction action;
        bool empty = false;
        if (std::string what = ParseLine(line, action, empty); !what.empty()) {
            return ScriptError{fileName, lineNumber, what};
        }
        if (empty) continue;
        if (!script.actions_.empty() && action.time < script.actions_.back().time) {
            std::ostringstream what;
            what << "time " << action.time << " comes before the previous action's time "
                 << script.actions_.back().time << "; list the actions in time order";
            return ScriptError{fileName, lineNumber, what.str()};
        }
        action.line = lineNumber;
        script.actions_.push_back(std::move(action));
    }
    return script;
}

std::string InputScript::ParseLine(std::string_view line, ScriptAction& action, bool& empty) {
    line = Trim(line.substr(0, line.find('#')));
    empty = line.empty();
    if (empty) return {};

    std::string_view rest;
    const std::string_view timeWord = NextWord(line, rest);
    if (std::string what = ParseTime(timeWord, action.time); !what.empty()) return what;
    if (rest.empty()) return "no action after the time; " + std::string(kExpected);

    const std::string_view kindWord = NextWord(rest, rest);
    if (!KindOf(kindWord, action.kind)) return "unknown action " + Quoted(kindWord) + "; " + kExpected;
    if (action.kind == ScriptAction::Kind::tap) {
        if (rest.empty()) return "tap needs the object name of a button";
        action.button = std::string(rest);
        return {};
    }
    if (!rest.empty()) return "unexpected " + Quoted(rest) + " after " + std::string(kindWord);
    return {};
}

}  // namespace platform
