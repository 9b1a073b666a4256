#include "flow/GameManager.hpp"

#include <string>

#include "ads/AdPlacementId.hpp"
#include "flow/NextLevel.hpp"
#include "level/MapCreator.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"
#include "ui/UIManager.hpp"

namespace game {

void GameManager::OnCreate() { ClaimInstance(); }

void GameManager::OnEnable() {
    if (!isInstance()) return;
    PlayerController::PlayerStateChange.Add(this, &GameManager::OnPlayerStateChange);
    GenerateEnv.Add(this, &GameManager::OnGenerateEnv);
}

void GameManager::OnDisable() {
    PlayerController::PlayerStateChange.Remove(this, &GameManager::OnPlayerStateChange);
    GenerateEnv.Remove(this, &GameManager::OnGenerateEnv);
}

void GameManager::OnStart() {
    if (isInstance()) StartRoutine(start_game());
}

void GameManager::gameState(GameState value) {
    GameStateChange.Raise(value);
    _gameState = value;
}

void GameManager::WatchAdToRevive() {
    // The countdown reads watchAdReward at its next step: a second request must not clear it.
    if (reviveAsked_) return;
    watchAdReward = ShopManager::_instance && ShopManager::_instance->showReward(AdPlacementId::Revive);
    reviveAsked_ = watchAdReward;
    if (watchAdReward) platform::Log::Info("WATCHING AD");
}

bool GameManager::TakeReviveRequest() {
    const bool waiting = reviveAsked_ && _gameState == GameState::reviveMode && player &&
                         player->playerState() == PlayerState::preDeath;
    reviveAsked_ = false;
    return waiting;
}

void GameManager::ReviveAdMissed() {
    // A revive advert that was skipped or failed ends the run as the countdown would have.
    if (TakeReviveRequest()) player->playerState(PlayerState::die);
}

void GameManager::initiateRetrive() { gameState(GameState::revivePlay); }

void GameManager::Play() { gameState(GameState::play); }

int GameManager::getLevel() const { return data.level; }

void GameManager::OnGenerateEnv() { platform::Log::Info("Finish"); }

void GameManager::SetCameraTrigger(const char* name) {
    if (CameraBlendStates) CameraBlendStates->SetTrigger(name);
}

void GameManager::OnPlayerStateChange(PlayerState state) {
    switch (state) {
        case PlayerState::prepare:
            SetCameraTrigger("Menu");
            break;
        case PlayerState::alive:
            if (Map) Map->create(data.level);
            SetCameraTrigger("Playing");
            break;
        case PlayerState::secondLife:
            SetCameraTrigger("Playing");
            break;
        case PlayerState::win:
            platform::Log::Info("win");
            wonLevel_ = data.level;
            StartRoutine(GoToMenu(5, true));
            data.level = NextLevel(data.level);
            DataManager::Save(data);
            break;
        case PlayerState::preDeath:
            watchAdReward = false;
            reviveAsked_ = false;  // each fatal contact waits for its own advert
            SetCameraTrigger("Death");
            StartRoutine(PreDeath());
            platform::Log::Info("PREDEATH");
            break;
        case PlayerState::die:
            gameState(GameState::over);
            StartRoutine(GoToMenu(0.7f, false));
            break;
    }
}

platform::Routine GameManager::start_game() {
    // Each launch draws differently (the first gift, say); a set clock makes a run repeatable.
    // The level builder reseeds per run, so a level's street stays the same.
    platform::Random::InitStateFromClock();
    if (UIManager::_instance) UIManager::_instance->load(true);
    co_await platform::Wait(1);

    if (!DataManager::Load()) DataManager::Save(Player_Data(1));
    // If the folder cannot be written the second load finds nothing: play on level 1 in memory.
    const auto saved = DataManager::Load();
    data = saved ? *saved : Player_Data(1);
    gameState(GameState::menu);
    co_await platform::Wait(1);

    co_await platform::EndOfFrame();
    if (player) StartRoutine(player->InitPlayer());
    co_await platform::Wait(3);

    if (UIManager::_instance) UIManager::_instance->load(false);
    if (ShopManager::_instance) StartRoutine(ShopManager::_instance->CheckForReward());
}

platform::Routine GameManager::PreDeath() {
    co_await platform::Wait(2);
    gameState(GameState::reviveMode);
    std::int32_t i = 10;
    do {
        platform::Log::Info(std::to_string(i));
        if (watchAdReward) {
            watchAdReward = false;
            co_return;
        }
        if (UIManager::_instance) UIManager::_instance->CountDown(i);
        co_await platform::Wait(0.5);
        --i;
    } while (i > 0);
    if (watchAdReward) {
        watchAdReward = false;
        co_return;
    }
    if (player) player->playerState(PlayerState::die);
    co_await platform::Wait(1.3);
    watchAdReward = false;
}

platform::Routine GameManager::GoToMenu(float t, bool win) {
    co_await platform::Wait(t);
    gameState(GameState::menu);
    if (win && UIManager::_instance) {
        // Named from the level that was won: the largest level is not raised, so one less than
        // the saved level would name the wrong one.
        const int amount = platform::Random::Range(5, 19);
        UIManager::_instance->ShowReward(amount, "Level " + std::to_string(wonLevel_) + " Done ");
    }
    if (Map) Map->Reset();
}

}  // namespace game
