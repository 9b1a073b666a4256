#pragma once
#include <string>

namespace platform {

// One timed line of an input script.
struct ScriptAction {
    enum class Kind { hold, release, tap, back, quit };

    double time = 0;  // game seconds at which it applies
    Kind kind = Kind::hold;
    std::string button;  // tap: the button's object name
    int line = 0;        // where it stands in the file, 1-based

    // The action as a script line ("2.5 tap PlayButton"), which reads back as the same action.
    // The button name is as given: escape it (Printable) before it reaches a terminal.
    std::string Text() const;
    // A time as the shortest text that reads back as exactly that number ("2.5", "1e-07").
    static std::string TimeText(double time);
    static const char* KindName(Kind kind);
};

}  // namespace platform
