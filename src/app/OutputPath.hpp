#pragma once
#include <string>

#include "platform/core/Status.hpp"

namespace app {

// A file the run writes at its end or along the way (--dump-state, --screenshot, --log, ...),
// checked before the run starts so that a typo costs nothing: the path is not empty and does
// not name a folder, and either the file exists and may be written, or its folder exists and
// may be written in. Nothing is created or truncated by the check. Stateless.
class OutputPath {
public:
    static platform::Status Check(const std::string& path);
};

}  // namespace app
