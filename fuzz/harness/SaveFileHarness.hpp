#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace fuzzing {

// Bytes through the save-file decoder and the two save records. Beyond the sanitizers: every
// value of a decoded graph can be read; a stream refused says why, in words free of raw control
// characters (they reach the log); a record that decodes is written back and decodes to the
// same record. Returns the first property that fails, or empty.
class SaveFileHarness {
public:
    static std::string Run(std::span<const std::uint8_t> input);
};

}  // namespace fuzzing
