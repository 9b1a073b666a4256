#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzzing {

// The command line through the game's own parser, run inside the scratch folder. The input is
// the arguments after the program name, each ended by a NUL byte. The parser touches the file
// system only to look (a script is a regular file, an output path can be written), and the
// arguments are confined to the scratch folder (no absolute path, no "..") so that whatever it
// does stays there; the folder holds one of each kind of file the options meet. Beyond the
// sanitizers: a refusal is exit 2 with one line free of raw control characters, help and version
// are exit 0 with clean lines, accepted options hold only values the run can use, and nothing
// in the folder is made or written either way. Returns the first property that fails, or empty.
class CommandLineHarness {
public:
    static std::string Run(std::span<const std::uint8_t> input);

    // The arguments an input stands for, confined as above.
    static std::vector<std::string> Arguments(std::span<const std::uint8_t> input);
};

}  // namespace fuzzing
