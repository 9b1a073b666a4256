/*
 * Turns game-state, player-state, click and advert events into music, one-shot cues, vibration and
 * ducking of the music group. Handlers are attached while the component is enabled. Game states
 * choose the track, and they share the duck with advert callbacks through two flags that
 * UpdateDuck combines.
 */
#include "flow/GameSounds.hpp"

#include "common/SoundCues.hpp"
#include "flow/GameManager.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/Vibrator.hpp"
#include "platform/services/AdClient.hpp"
#include "platform/widgets/Button.hpp"
#include "player/PlayerController.hpp"
#include "ui/SettingsPanel.hpp"

namespace game {

void GameSounds::OnEnable() {
    GameManager::GameStateChange.Add(this, &GameSounds::OnGameStateChange);
    PlayerController::PlayerStateChange.Add(this, &GameSounds::OnPlayerStateChange);
    platform::Button::AnyClick.Add(this, &GameSounds::OnAnyClick);
    if (auto* ads = platform::AdClient::Of(scene())) ads->AddListener(*this);
}

// The game and player events are static and outlive this object, so every subscription made in
// OnEnable is undone here.
void GameSounds::OnDisable() {
    GameManager::GameStateChange.Remove(this, &GameSounds::OnGameStateChange);
    PlayerController::PlayerStateChange.Remove(this, &GameSounds::OnPlayerStateChange);
    platform::Button::AnyClick.Remove(this, &GameSounds::OnAnyClick);
    if (auto* ads = platform::AdClient::Of(scene())) ads->RemoveListener(*this);
}

// Uses the argument because GameManager raises the event before storing the new state.
void GameSounds::OnGameStateChange(GameState state) {
    switch (state) {
        case GameState::menu:
            platform::Audio::PlayMusic(scene(), cue::kMusicMenu);
            break;
        case GameState::play:
        case GameState::revivePlay:
            platform::Audio::PlayMusic(scene(), cue::kMusicPlay);
            break;
        default:
            break;
    }
    // Recomputed on every state, so menu, play or revivePlay clears it; reviveMode and over keep
    // the current track, only ducked.
    downbeat_ = state == GameState::reviveMode || state == GameState::over;
    UpdateDuck();
}

void GameSounds::OnPlayerStateChange(PlayerState state) {
    switch (state) {
        // The hit sounds at contact; the duck follows 2 s later, when PreDeath raises reviveMode.
        case PlayerState::preDeath:
            platform::Audio::Play(scene(), cue::kHit);
            if (VibrationOn()) platform::Vibrator::Vibrate({80});
            break;
        case PlayerState::secondLife:
            platform::Audio::Play(scene(), cue::kRevive);
            break;
        case PlayerState::win:
            platform::Audio::Play(scene(), cue::kWin);
            if (VibrationOn()) platform::Vibrator::Vibrate({90, 60, 90, 60, 220});
            break;
        default:
            break;
    }
}

void GameSounds::OnAnyClick() { platform::Audio::Play(scene(), cue::kClick); }

void GameSounds::OnStart(const std::string&) {
    advert_ = true;
    UpdateDuck();
}

// The result is ignored: a skipped or failed advert releases its hold on the music too.
void GameSounds::OnFinish(const std::string&, platform::AdShowResult) {
    advert_ = false;
    UpdateDuck();
}

// Either flag is enough: an advert ending during reviveMode clears advert_, yet downbeat_ keeps
// the music ducked.
void GameSounds::UpdateDuck() {
    platform::Audio::SetDucked(scene(), platform::AudioGroup::music, advert_ || downbeat_);
}

// Without a settings panel, vibration counts as on.
bool GameSounds::VibrationOn() { return !SettingsPanel::_instance || SettingsPanel::_instance->vibration(); }

}  // namespace game
