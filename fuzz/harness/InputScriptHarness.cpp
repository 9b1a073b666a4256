/*
 * Feeds arbitrary bytes to the input script parser and checks the answer against itself. A refusal
 * has to point at a line of the script. An accepted script is walked in order, and each action is
 * printed and parsed again on its own. The first broken property comes back as a sentence for the
 * report.
 */
#include "harness/InputScriptHarness.hpp"

#include <cctype>
#include <cstring>
#include <string_view>

#include "harness/OutputLine.hpp"
#include "platform/input/InputScript.hpp"

namespace fuzzing {
namespace {

using platform::InputScript;
using platform::ScriptAction;

// The source line is not compared: a reprint is parsed as a script of its own, so its line number
// need not match the original's.
bool Same(const ScriptAction& a, const ScriptAction& b) {
    // The bits of the time, so that -0 and 0 or two NaNs cannot pass for each other.
    return std::memcmp(&a.time, &b.time, sizeof a.time) == 0 && a.kind == b.kind && a.button == b.button &&
           a.key == b.key;
}

std::string CheckReprint(const ScriptAction& action) {
    const std::string line = action.Text();
    const auto again = InputScript::Parse(line, "printed");
    if (!again)
        return "line " + std::to_string(action.line) +
               " printed as a line that is refused: " + again.message();
    const auto& actions = again->actions();
    // The count is tested first, so actions[0] is not read when the line parses to nothing.
    if (actions.size() != 1 || !Same(actions[0], action))
        return "line " + std::to_string(action.line) + " printed as a line that reads as another action";
    return {};
}

}  // namespace

std::string InputScriptHarness::Run(std::span<const std::uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const auto parsed = InputScript::Parse(text, "fuzz.txt");
    if (!parsed) {
        // "fuzz.txt:<line>: <what>": a text read whole fails at one of its lines.
        const std::string& error = parsed.message();
        const std::string prefix = "fuzz.txt:";
        // The prefix is 9 characters, so in "fuzz.txt:12: ..." the character at index 9 is '1' and
        // passes; a leading '0' fails. The size test keeps that index inside the string.
        if (error.rfind(prefix, 0) != 0 || error.size() <= prefix.size() ||
            !std::isdigit(static_cast<unsigned char>(error[prefix.size()])) || error[prefix.size()] == '0')
            return "a refused script names no line";
        return OutputLine::Check(error, "the script error");
    }
    const auto& actions = parsed->actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Equal times are accepted; only a step backwards fails.
        if (i > 0 && actions[i].time < actions[i - 1].time) return "an accepted script goes back in time";
        if (std::string finding = CheckReprint(actions[i]); !finding.empty()) return finding;
    }
    return {};
}

}  // namespace fuzzing
