#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace fuzzing {

// A --script file's text through the game's parser. Beyond the sanitizers: an error is one line
// with no raw control character; every action of an accepted script prints as a line that
// parses back to the same action, and the actions keep their time order. Returns the first
// property that fails, or empty.
class InputScriptHarness {
public:
    static std::string Run(std::span<const std::uint8_t> input);
};

}  // namespace fuzzing
