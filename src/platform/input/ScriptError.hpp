#pragma once
#include <string>

#include "platform/core/Printable.hpp"

namespace platform {

// Why an input script cannot be played: the file, the line (0 when it concerns the whole file)
// and what is wrong.
struct ScriptError {
    std::string file;
    int line = 0;
    std::string what;

    // "<file>:<line>: <what>", or "<file>: <what>" without a line. One line for the terminal:
    // the file name and the pieces of the script it quotes are escaped (Printable).
    std::string message() const {
        return Printable(line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what);
    }
};

}  // namespace platform
