#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/core/Status.hpp"
#include "platform/input/ScriptAction.hpp"
#include "platform/input/ScriptError.hpp"

namespace platform {

// Timed input read from a --script file, one action a line:
//   <t> hold | <t> release | <t> tap <button object name> | <t> back | <t> quit
// <t> is seconds since the start, paused time included (a number, 0 or more; lines in time
// order). '#' starts a comment; blank lines are skipped. The whole file is checked before
// anything runs: the first bad line is the error. A script is a regular file of at most
// kMaxBytes, so a device or a pipe given by mistake is refused instead of read without end.
// Owns its actions; ScriptPlayer plays them.
class InputScript {
public:
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    // Whether the file can be a script (a regular file of at most kMaxBytes), without reading it.
    static Status CheckFile(const std::string& path);
    static Result<InputScript> Load(const std::string& path);
    // `fileName` names the source in errors.
    static Result<InputScript> Parse(std::string_view text, const std::string& fileName);

    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    // Ok when the line holds an action or nothing; the error says what is wrong with it.
    static Status ParseLine(std::string_view line, ScriptAction& action, bool& empty);

    std::vector<ScriptAction> actions_;
};

}  // namespace platform
