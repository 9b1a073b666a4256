#pragma once
#include "common/SingleInstance.hpp"
#include "flow/GameState.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace game {

// Pauses a run: the pause button (shown with the run's HUD), Back and the window's P key stop
// game time, so the world, the updates and every routine wait, and show the pause panel; its
// resume button goes on from the very frame the game stood at. Only a run can be paused. One
// per scene (`_instance`); owned by its object; the scene data wires the panel.
class PauseMenu : public platform::Component, public SingleInstance<PauseMenu> {
public:
    platform::Ref<platform::GameObject> panel;  // holds ResumeButton; blocks taps beneath it

    // Does nothing outside a run (play or revivePlay) or when already paused.
    void Pause();
    void Resume();
    void Toggle();
    bool paused() const;

    void OnGameStateChange(GameState state);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
};

}  // namespace game
