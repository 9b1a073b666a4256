#pragma once
#include <cstdint>

namespace game {

// The game's state. `completed` is declared for completeness; nothing sets it.
enum class GameState : std::int32_t {
    menu = 0,
    play = 1,
    revivePlay = 2,
    over = 3,
    reviveMode = 4,
    completed = 5
};

// The member's name, as written in the state dump.
inline const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::menu:
            return "menu";
        case GameState::play:
            return "play";
        case GameState::revivePlay:
            return "revivePlay";
        case GameState::over:
            return "over";
        case GameState::reviveMode:
            return "reviveMode";
        case GameState::completed:
            return "completed";
    }
    return "unknown";
}

}  // namespace game
