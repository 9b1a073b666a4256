#pragma once
#include <cstdint>

namespace platform {

// What a keyboard or a gamepad asks of the game besides the pointer: the focus moved (arrows,
// the d-pad and the stick; Tab and Shift+Tab), the focused button pressed (Enter), the gamepad's
// A down and up (it presses in a menu and walks in a run: the game says which), Back (Esc, B)
// and pause (Start).
enum class MenuInput : std::uint8_t {
    up,
    down,
    left,
    right,
    next,
    previous,
    press,
    primaryDown,
    primaryUp,
    back,
    pause
};

}  // namespace platform
