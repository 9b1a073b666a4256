#pragma once
#include <string>

#include "platform/core/Status.hpp"

namespace app {

// Whether a file the run will write at `path` can be made: a path that is not empty, names no
// folder, and lies in a folder that exists and may be written to (an existing file must be
// writable too). Checked before the run, so a typo costs nothing.
platform::Status CheckOutputPath(const std::string& path);

}  // namespace app
