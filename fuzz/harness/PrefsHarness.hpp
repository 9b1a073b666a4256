#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace fuzzing {

// A prefs.json through the game's parser and store. Beyond the sanitizers: what is read,
// written back and read again gives the same values; the store loads what the parser reads,
// keeps a refused file's bytes aside and writes nothing else; a value set afterwards is written
// with the others and a new store reads them all back; no log line holds a raw control
// character. Returns the first property that fails, or empty.
class PrefsHarness {
public:
    static std::string Run(std::span<const std::uint8_t> input);
};

}  // namespace fuzzing
