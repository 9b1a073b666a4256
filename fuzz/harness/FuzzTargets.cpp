/*
 * Keeps the one table that ties a target's name to its harness; a new harness can be found by name
 * once it has a row here.
 */
#include "harness/FuzzTargets.hpp"

#include "harness/CommandLineHarness.hpp"
#include "harness/InputScriptHarness.hpp"
#include "harness/PrefsHarness.hpp"
#include "harness/PushMessageHarness.hpp"
#include "harness/SaveFileHarness.hpp"

namespace fuzzing {

namespace {
constexpr FuzzTarget kTargets[] = {
    {"nrbf_decoder", &SaveFileHarness::Run},    {"prefs", &PrefsHarness::Run},
    {"push_message", &PushMessageHarness::Run}, {"input_script", &InputScriptHarness::Run},
    {"command_line", &CommandLineHarness::Run},
};
}  // namespace

std::span<const FuzzTarget> FuzzTargets::All() { return kTargets; }

// The match is exact, case included. The pointer leads into the static table, so it stays valid.
const FuzzTarget* FuzzTargets::Find(std::string_view name) {
    for (const FuzzTarget& target : kTargets) {
        if (name == target.name) return &target;
    }
    return nullptr;
}

}  // namespace fuzzing
