#include "ui/PauseMenu.hpp"

#include "flow/GameManager.hpp"
#include "platform/core/Scene.hpp"

namespace game {

namespace {

bool Playing(GameState state) { return state == GameState::play || state == GameState::revivePlay; }

}  // namespace

void PauseMenu::OnCreate() { ClaimInstance(); }

void PauseMenu::OnEnable() {
    if (isInstance()) GameManager::GameStateChange.Add(this, &PauseMenu::OnGameStateChange);
}

void PauseMenu::OnDisable() {
    GameManager::GameStateChange.Remove(this, &PauseMenu::OnGameStateChange);
    if (isInstance()) Resume();  // a game must not stay frozen with nothing on screen to resume it
}

bool PauseMenu::paused() const { return scene().paused(); }

void PauseMenu::Pause() {
    const GameManager* flow = GameManager::_instance;
    if (paused() || !flow || !Playing(flow->gameState())) return;
    scene().SetPaused(true);
    if (panel) panel->SetActive(true);
}

void PauseMenu::Resume() {
    scene().SetPaused(false);
    if (panel) panel->SetActive(false);
}

void PauseMenu::Toggle() {
    if (paused()) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::OnGameStateChange(GameState state) {
    // Nothing ticks while paused, but a button can still end the run: never stay paused outside it.
    if (!Playing(state)) Resume();
}

}  // namespace game
