#pragma once
#include <optional>

#include "app/LevelTable.hpp"
#include "flow/GameState.hpp"
#include "player/PlayerState.hpp"

namespace app {

// Follows the game's states from frame to frame and writes one table row per level played:
// a row opens when a run starts and closes once the game is back in the menu with its screens
// answered. Owned by the autoplayer.
class AutoplayRecorder {
public:
    // Call once a frame with the states as they stand.
    void Observe(game::GameState game, game::PlayerState player, double time);
    // The menu is on screen with no dialog or pop-up left: the open row, if over, is closed.
    void MenuSettled(double coins, double time);

    // Game time a run last started or a row was last written.
    double progressAt() const { return progressAt_; }
    // The run just restarted after a revive this frame.
    bool revivedThisFrame() const { return revivedNow_; }
    bool startedThisFrame() const { return startedNow_; }
    const LevelTable& table() const { return table_; }

private:
    void PlayerChanged(game::PlayerState state, double time);
    static int StreetBlocks();

    LevelTable table_;
    std::optional<LevelRow> row_;
    bool ended_ = false;
    bool counted_ = false;  // blocks counted for the open row
    double startedAt_ = 0;
    double progressAt_ = 0;
    game::GameState lastGame_ = game::GameState::menu;
    game::PlayerState lastPlayer_ = game::PlayerState::prepare;
    bool revivedNow_ = false;
    bool startedNow_ = false;
};

}  // namespace app
