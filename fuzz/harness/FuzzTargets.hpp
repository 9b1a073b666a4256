#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

// One input from outside the game and the harness that feeds it to the game's own code.
// `run` returns the first property that fails, or empty.
struct FuzzTarget {
    const char* name;  // also the folder of its seeds and regression cases
    std::string (*run)(std::span<const std::uint8_t> input);
};

// Every target, so the fuzzer programs and the regression test name them alike.
class FuzzTargets {
public:
    static std::span<const FuzzTarget> All();
    static const FuzzTarget* Find(std::string_view name);
};

}  // namespace fuzzing
