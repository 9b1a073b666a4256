/*
 * Builds one table row per run from changes in the game and player states. Observe opens the row
 * and PlayerChanged fills it until a win or death, but it stays open until MenuSettled adds the
 * coins and stores it.
 */
#include "app/AutoplayRecorder.hpp"

#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"

namespace app {

using game::GameState;
using game::PlayerState;

void AutoplayRecorder::Observe(GameState game, PlayerState player, double time) {
    startedNow_ = revivedNow_ = false;
    // While a row is open, coming back to play does not start another, so a run that is
    // interrupted stays one row.
    if (game == GameState::play && lastGame_ != GameState::play && !row_) {
        row_ = LevelRow{};
        row_->level = game::GameManager::_instance ? game::GameManager::_instance->data.level : 0;
        ended_ = counted_ = false;
        startedAt_ = progressAt_ = time;
        startedNow_ = true;
    }
    lastGame_ = game;
    if (row_ && !counted_ && player == PlayerState::alive) {
        row_->blocks = StreetBlocks();
        counted_ = true;
    }
    // Acts on changes only, so a preDeath lasting many frames counts as one contact.
    if (player != lastPlayer_) PlayerChanged(player, time);
    lastPlayer_ = player;
}

void AutoplayRecorder::PlayerChanged(PlayerState state, double time) {
    if (!row_ || ended_) return;
    switch (state) {
        case PlayerState::preDeath:
            ++row_->contacts;
            break;
        case PlayerState::secondLife:
            ++row_->revives;
            revivedNow_ = true;
            break;
        case PlayerState::win:
        case PlayerState::die:
            row_->won = state == PlayerState::win;
            row_->gameSeconds = time - startedAt_;
            ended_ = true;
            break;
        default:
            break;
    }
}

void AutoplayRecorder::MenuSettled(double coins, double time) {
    // Does nothing without a finished run, which makes repeated calls from the menu harmless.
    if (!row_ || !ended_) return;
    progressAt_ = time;
    row_->coins = coins;
    table_.Add(*row_);
    row_.reset();
}

int AutoplayRecorder::StreetBlocks() {
    const auto* flow = game::GameManager::_instance;
    if (!flow || !flow->Map || !flow->Map->environment) return 0;
    int pieces = 0;
    for (const auto& piece : flow->Map->environment->children()) {
        // Pieces already marked for destruction may still be among the children and are not
        // counted.
        if (!piece->isDestroyPending()) ++pieces;
    }
    // Twelve pieces give 11 blocks; an empty street gives 0, not -1.
    return pieces > 0 ? pieces - 1 : 0;  // the finish comes last
}

}  // namespace app
