#pragma once
#include <CLI/CLI.hpp>
#include <cstdint>

#include "platform/core/Status.hpp"

namespace app {

// The command line's checks of a value as typed, before CLI11 converts it; each says what is
// wrong in a line that quotes the value (escaped) and states the rule in plain figures.
// Stateless.
class OptionChecks {
public:
    // A finite number from lo to hi (above lo, with aboveLo).
    static CLI::Validator Number(double lo, double hi, bool aboveLo = false);
    // A whole number from lo to hi.
    static CLI::Validator Whole(std::int64_t lo, std::int64_t hi);
    // A check that answers with a Status.
    static CLI::Validator FromStatus(platform::Status (*check)(const std::string&), const char* name);
};

}  // namespace app
