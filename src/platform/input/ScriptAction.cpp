/*
 * Turns script actions into text and maps key names to focus inputs and back. Text joins a time, a
 * kind name and, for a tap or a key, its argument. One table serves both directions of the key
 * mapping, so the name written for a key is also the name it is found by.
 */
#include "platform/input/ScriptAction.hpp"

#include "platform/core/CharConv.hpp"

namespace platform {

std::string ScriptAction::Text() const {
    std::string text = TimeText(time) + " " + KindName(kind);
    if (kind == Kind::tap) text += " " + button;
    if (kind == Kind::key) text += std::string(" ") + KeyName(key);
    return text;
}

namespace {

struct KeyEntry {
    const char* name;
    MenuInput key;
};
constexpr KeyEntry kKeys[] = {{"up", MenuInput::up},      {"down", MenuInput::down},
                              {"left", MenuInput::left},  {"right", MenuInput::right},
                              {"tab", MenuInput::next},   {"shift+tab", MenuInput::previous},
                              {"enter", MenuInput::press}};

}  // namespace

const char* ScriptAction::KeyName(MenuInput key) {
    for (const KeyEntry& entry : kKeys) {
        if (entry.key == key) return entry.name;
    }
    return nullptr;
}

// The match is exact, so "Up" is not found. On an unknown name the caller's key keeps its value.
bool ScriptAction::KeyOf(std::string_view name, MenuInput& key) {
    for (const KeyEntry& entry : kKeys) {
        if (name != entry.name) continue;
        key = entry.key;
        return true;
    }
    return false;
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
        case Kind::key:
            return "key";
        case Kind::back:
            return "back";
        case Kind::quit:
            return "quit";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

}  // namespace platform
