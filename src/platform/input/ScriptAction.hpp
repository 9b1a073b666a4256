#pragma once
#include <string>
#include <string_view>

#include "platform/input/MenuInput.hpp"

namespace platform {

// One timed line of an input script.
struct ScriptAction {
    enum class Kind { hold, release, tap, key, back, quit };

    double time = 0;  // game seconds at which it applies
    Kind kind = Kind::hold;
    std::string button;                // tap: the button's object name
    MenuInput key = MenuInput::press;  // key: what the key asks of the focus
    int line = 0;                      // where it stands in the file, 1-based

    // The action as a script line ("2.5 tap PlayButton"), which reads back as the same action.
    // The button name is as given: escape it (Printable) before it reaches a terminal.
    std::string Text() const;
    // A time as the shortest text that reads back as exactly that number ("2.5", "1e-07").
    static std::string TimeText(double time);
    static const char* KindName(Kind kind);
    // The keys a script may press ("up", "down", "left", "right", "tab", "shift+tab", "enter"):
    // the name of one, or null for an input no key gives; and the key of a name.
    static const char* KeyName(MenuInput key);
    static bool KeyOf(std::string_view name, MenuInput& key);
};

}  // namespace platform
