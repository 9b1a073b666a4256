#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace fuzzing {

// A file dropped into the push inbox, through the game's parser and inbox. The input's first
// line is the file's name (made a plain name: no '/', not empty), the rest its contents.
// Beyond the sanitizers: a file taken is delivered as exactly the message the parser reads and
// kept in delivered/ as it was; a refused one delivers nothing and is kept in rejected/ as it
// was; a name still being written is left alone; nothing else is written; no log line holds a
// raw control character. Returns the first property that fails, or empty.
class PushMessageHarness {
public:
    static std::string Run(std::span<const std::uint8_t> input);
};

}  // namespace fuzzing
