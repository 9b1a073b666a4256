#pragma once
#include <string>

namespace platform {

// One timed line of an input script.
struct ScriptAction {
    enum class Kind { hold, release, tap, back, quit };

    double time = 0;     // game seconds at which it applies
    Kind kind = Kind::hold;
    std::string button;  // tap: the button's object name
    int line = 0;        // where it stands in the file, 1-based
};

}  // namespace platform
