#pragma once
#include <string>

#include "flow/GameState.hpp"
#include "platform/core/Component.hpp"
#include "platform/services/AdListener.hpp"
#include "player/PlayerState.hpp"

namespace game {

// The game's sound and touch feedback that follows its state: the menu's music and the
// street's, ducked under an advert and through the second chance and the game over; the hit,
// the revive and the win, with a buzz on the hit and a pattern on the win when vibration is
// on; a click for every button. Owned by its object; listens while enabled.
class GameSounds : public platform::Component, public platform::AdListener {
public:
    void OnGameStateChange(GameState state);
    void OnPlayerStateChange(PlayerState state);
    void OnAnyClick();

    // The listener's start callback shares its name with the component hook; both stay callable.
    using platform::Component::OnStart;
    void OnReady(const std::string&) override {}
    void OnError(const std::string&) override {}
    void OnStart(const std::string& placementId) override;
    void OnFinish(const std::string& placementId, platform::AdShowResult result) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateDuck();
    static bool VibrationOn();

    bool advert_ = false;    // an advert is on screen
    bool downbeat_ = false;  // the second chance or the game over is on screen
};

}  // namespace game
