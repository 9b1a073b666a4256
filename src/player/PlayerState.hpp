#pragma once
#include <cstdint>

namespace game {

// The player character's state; starts at `prepare`.
enum class PlayerState : std::int32_t {
    prepare = 0,
    alive = 1,
    secondLife = 2,
    win = 3,
    preDeath = 4,
    die = 5
};

// The member's name, as written in the state dump.
inline const char* PlayerStateName(PlayerState state) {
    switch (state) {
        case PlayerState::prepare:
            return "prepare";
        case PlayerState::alive:
            return "alive";
        case PlayerState::secondLife:
            return "secondLife";
        case PlayerState::win:
            return "win";
        case PlayerState::preDeath:
            return "preDeath";
        case PlayerState::die:
            return "die";
    }
    return "unknown";
}

}  // namespace game
