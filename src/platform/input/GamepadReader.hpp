#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/MenuInput.hpp"

namespace platform {

// A gamepad's controls in the standard layout (the browser's "standard" mapping, GLFW's gamepad
// API), as sampled at one moment. Several pads read as one: any pad's button counts.
struct GamepadState {
    bool a = false, b = false, start = false;
    bool up = false, down = false, left = false, right = false;  // the d-pad
    glm::vec2 stick{0, 0};                                       // the left stick, -1..1, y down

    void Merge(const GamepadState& other);
};

// Turns samples of the gamepads into what they ask (MenuInput): a button or a d-pad direction as
// it goes down (A up as well); the stick as a direction once it is pushed past half way, again
// only after it has come back below a third. A direction held repeats after kRepeatDelay, then
// every kRepeatEvery. Owns its memory of the last sample.
class GamepadReader {
public:
    static constexpr double kRepeatDelay = 0.45;  // seconds
    static constexpr double kRepeatEvery = 0.15;  // seconds

    // `seconds` is any clock that only goes on (real time); the first sample only sets the start.
    void Sample(const GamepadState& pad, double seconds, std::vector<MenuInput>& out);

private:
    enum Direction { none = -1, up, down, left, right };
    Direction Held(const GamepadState& pad) const;

    GamepadState last_;
    Direction held_ = none;
    double nextRepeat_ = 0;
    bool started_ = false;
};

}  // namespace platform
