#include "platform/input/GamepadReader.hpp"

#include <cmath>

namespace platform {
namespace {

constexpr float kPushed = 0.5f;     // the stick counts as a direction from here
constexpr float kReleased = 0.33f;  // and stops counting below here

constexpr MenuInput kMoves[] = {MenuInput::up, MenuInput::down, MenuInput::left, MenuInput::right};

}  // namespace

void GamepadState::Merge(const GamepadState& other) {
    a = a || other.a;
    b = b || other.b;
    start = start || other.start;
    up = up || other.up;
    down = down || other.down;
    left = left || other.left;
    right = right || other.right;
    if (glm::length(other.stick) > glm::length(stick)) stick = other.stick;
}

GamepadReader::Direction GamepadReader::Held(const GamepadState& pad) const {
    if (pad.up) return up;
    if (pad.down) return down;
    if (pad.left) return left;
    if (pad.right) return right;
    const glm::vec2 s = pad.stick;
    // Held on until it is nearly back in the middle, so a wobble at half way is one move.
    if (held_ == up && s.y < -kReleased) return up;
    if (held_ == down && s.y > kReleased) return down;
    if (held_ == left && s.x < -kReleased) return left;
    if (held_ == right && s.x > kReleased) return right;
    if (std::fabs(s.y) >= std::fabs(s.x)) {
        if (s.y <= -kPushed) return up;
        if (s.y >= kPushed) return down;
    } else {
        if (s.x <= -kPushed) return left;
        if (s.x >= kPushed) return right;
    }
    return none;
}

void GamepadReader::Sample(const GamepadState& pad, double seconds, std::vector<MenuInput>& out) {
    if (!started_) {
        // What is already down when the game first looks was not pressed for it.
        started_ = true;
        last_ = pad;
        held_ = Held(pad);
        nextRepeat_ = seconds + kRepeatDelay;
        return;
    }
    const Direction held = Held(pad);
    if (held != held_) {
        held_ = held;
        nextRepeat_ = seconds + kRepeatDelay;
        if (held != none) out.push_back(kMoves[held]);
    } else if (held != none && seconds >= nextRepeat_) {
        nextRepeat_ = seconds + kRepeatEvery;
        out.push_back(kMoves[held]);
    }
    if (pad.a && !last_.a) out.push_back(MenuInput::primaryDown);
    if (!pad.a && last_.a) out.push_back(MenuInput::primaryUp);
    if (pad.b && !last_.b) out.push_back(MenuInput::back);
    if (pad.start && !last_.start) out.push_back(MenuInput::pause);
    last_ = pad;
}

}  // namespace platform
