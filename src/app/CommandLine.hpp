#pragma once
#include <string>
#include <variant>

#include "app/AppOptions.hpp"

namespace app {

// The parse either gives options to run with, or an exit: help and version text (status 0)
// or a one-line error naming the bad option (status 2).
struct CommandLineExit {
    int status;
    std::string text;  // for standard output when status is 0, standard error otherwise
};

using CommandLineResult = std::variant<AppOptions, CommandLineExit>;

// Every value is checked here, before anything runs or is written: numbers are finite and in
// range, paths are not empty, the script is a regular file of at most 1 MiB, and every output
// file can be written (OutputPath).
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
