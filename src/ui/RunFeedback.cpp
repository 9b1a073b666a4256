/*
 * Turns player and game state events into two timed screen effects. The event handlers switch an
 * effect on and set its age to zero; OnUpdate then ages what is active and derives opacity or
 * scale from that age. The handlers are attached only while the component is enabled.
 */
#include "ui/RunFeedback.hpp"

#include <algorithm>
#include <string>

#include "flow/GameManager.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Time.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "player/PlayerController.hpp"

namespace game {

void RunFeedback::OnEnable() {
    PlayerController::PlayerStateChange.Add(this, &RunFeedback::OnPlayerStateChange);
    GameManager::GameStateChange.Add(this, &RunFeedback::OnGameStateChange);
}

void RunFeedback::OnDisable() {
    PlayerController::PlayerStateChange.Remove(this, &RunFeedback::OnPlayerStateChange);
    GameManager::GameStateChange.Remove(this, &RunFeedback::OnGameStateChange);
}

void RunFeedback::OnPlayerStateChange(PlayerState state) {
    switch (state) {
        case PlayerState::alive:
            // Read when the run starts: by the finish the saved level has already moved on.
            if (GameManager::_instance) level_ = GameManager::_instance->data.level;
            break;
        case PlayerState::win:
            if (bannerText) bannerText->text = "LEVEL " + std::to_string(level_) + " COMPLETE";
            if (banner) banner->SetActive(true);
            bannerAge_ = 0;
            break;
        case PlayerState::preDeath:
            ShowFlash(flashAlpha);
            break;
        default:
            break;
    }
}

void RunFeedback::OnGameStateChange(GameState state) {
    // Going to revivePlay hides the banner too, since play alone is exempt.
    if (state != GameState::play && banner) banner->SetActive(false);
}

void RunFeedback::ShowFlash(float alpha) {
    flashAge_ = 0;
    if (!flash) return;
    flash->color.a = alpha;
    // An alpha of zero hides the flash object, which also stops its fade in OnUpdate.
    flash->gameObject().SetActive(alpha > 0);
}

void RunFeedback::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    if (flash && flash->gameObject().activeSelf()) {
        flashAge_ += dt;
        const float left = 1 - std::clamp(flashAge_ / flashSeconds, 0.0f, 1.0f);
        // Squaring makes the fade quick at first and slow at the end: with the defaults, 0.25 s
        // in, left is 0.5 and the opacity 0.7 * 0.25 = 0.175.
        flash->color.a = flashAlpha * left * left;
        if (left <= 0) flash->gameObject().SetActive(false);
    }
    if (banner && banner->activeSelf()) {
        bannerAge_ += dt;
        const bool still = platform::ReducedMotion::On(scene());
        // With reduced motion t is 1 from the first frame, so the scale is its final 1.0.
        // Otherwise it grows from 0.4 to 1.2 at t = 0.7 and shrinks to 1.0; both halves give 1.2
        // at 0.7, so there is no jump.
        const float t = still ? 1.0f : std::clamp(bannerAge_ / popSeconds, 0.0f, 1.0f);
        // Overshoots a little before it settles, like a stamp.
        const float scale = t < 0.7f ? 0.4f + 0.8f * (t / 0.7f) : 1.2f - 0.2f * ((t - 0.7f) / 0.3f);
        banner->transform().SetLocalScale(glm::vec3(scale, scale, 1));
    }
}

}  // namespace game
