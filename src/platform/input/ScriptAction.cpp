#include "platform/input/ScriptAction.hpp"

#include <charconv>

namespace platform {

std::string ScriptAction::Text() const {
    std::string text = TimeText(time) + " " + KindName(kind);
    if (kind == Kind::tap) text += " " + button;
    return text;
}

std::string ScriptAction::TimeText(double time) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, time);
    if (error != std::errc()) return "?";  // 32 characters hold every double
    return std::string(digits, end);
}

const char* ScriptAction::KindName(Kind kind) {
    switch (kind) {
        case Kind::hold: return "hold";
        case Kind::release: return "release";
        case Kind::tap: return "tap";
        case Kind::back: return "back";
        case Kind::quit: return "quit";
    }
    return "?";
}

}  // namespace platform
