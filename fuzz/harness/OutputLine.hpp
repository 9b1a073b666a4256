#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace fuzzing {

// What the game writes for a person to read (a log line, an error on the terminal) must hold no
// raw control character: nothing that ends the line or drives the terminal. Checked on its own
// terms, not through the game's escaping, so a fault there shows. Stateless.
class OutputLine {
public:
    // Where the first raw control character, or byte that is not UTF-8, stands; none when clean.
    static std::optional<std::size_t> RawControlAt(std::string_view line);
    // Empty when the line is clean, else a finding that names `source` and shows the line.
    static std::string Check(std::string_view line, std::string_view source);
    // Starts taking the log's lines (and nothing on standard output) afresh.
    static void ListenToLog();
    // Every line the log took since ListenToLog.
    static std::string CheckLog();
};

}  // namespace fuzzing
