/*
 * Turns a parsed script action back into text: the time in its shortest exact form, the kind's
 * word and, for a tap, the button's name.
 */
#include "platform/input/ScriptAction.hpp"

#include "platform/core/CharConv.hpp"

namespace platform {

std::string ScriptAction::Text() const {
    std::string text = TimeText(time) + " " + KindName(kind);
    if (kind == Kind::tap) text += " " + button;
    return text;
}

std::string ScriptAction::TimeText(double time) { return ShortestText(time); }

const char* ScriptAction::KindName(Kind kind) {
    switch (kind) {
        case Kind::hold:
            return "hold";
        case Kind::release:
            return "release";
        case Kind::tap:
            return "tap";
        case Kind::back:
            return "back";
        case Kind::quit:
            return "quit";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

}  // namespace platform
