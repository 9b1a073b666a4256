#include "content/ArtCameraFollow.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderPoses.hpp"
#include "player/PlayerController.hpp"

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kShakeSeconds = 0.6f;
constexpr float kShakeUnits = 0.4f;
constexpr float kWinMoveSeconds = 1.0f;

// A hit jolts the camera: a quick wobble that dies away, slow enough to read at 30 frames a second.
glm::vec3 Shake(float since) {
    if (since < 0 || since >= kShakeSeconds) return glm::vec3(0);
    const float left = 1 - since / kShakeSeconds;
    const float size = kShakeUnits * left * left;
    return size * glm::vec3(std::sin(kTau * 11 * since + 0.3f), 0.7f * std::sin(kTau * 8 * since + 1.1f), 0);
}

}  // namespace

void ArtCameraFollow::OnStart() {
    shown_ = rig ? ArtCameraShot::For(rig->currentState()) : ArtCameraShot::For("Playing");
    from_ = shown_;
    if (rig) transitions_ = rig->transitionCount();
    Place(shown_);
}

void ArtCameraFollow::OnUpdate() {
    shown_ = CurrentShot();
    Place(shown_);
}

ArtCameraShot ArtCameraFollow::CurrentShot() {
    const platform::Animator* animator = rig.get();
    if (!animator) return shown_;
    const double now = platform::Time::time();
    if (animator->transitionCount() != transitions_) {
        // A new move starts from the camera as it stands, even in the middle of another move.
        transitions_ = animator->transitionCount();
        from_ = shown_;
        if (animator->currentState() == "Death") hitAt_ = now;
    }
    const ArtCameraShot goal = ArtCameraShot::For(animator->currentState());
    const ArtCameraShot shot = ArtCameraShot::Blend(from_, goal, animator->blendWeight());
    // The rig has no shot of its own for a win: the camera swings round to the cheering player.
    const auto* player = target ? target->GetComponent<game::PlayerController>() : nullptr;
    if (!player || player->playerState() != game::PlayerState::win) {
        wonAt_ = -1;
        return shot;
    }
    if (wonAt_ < 0) wonAt_ = now;
    return ArtCameraShot::Blend(shot, ArtCameraShot::For("Win"),
                                static_cast<float>((now - wonAt_) / kWinMoveSeconds));
}

void ArtCameraFollow::Place(const ArtCameraShot& shot) {
    const platform::GameObject* followed = target.get();
    if (!followed) return;
    // Where the player is drawn, not where it stands: it moves at physics steps, frames come between.
    const glm::vec3 base = platform::RenderPoses::Of(scene()).DrawnPosition(*followed);
    const glm::vec3 shake = platform::ReducedMotion::On(scene())
                                ? glm::vec3(0)
                                : Shake(static_cast<float>(platform::Time::time() - hitAt_));
    const glm::vec3 eye = base + shot.offset + shake;
    const glm::vec3 forward = glm::normalize(base + shot.lookAt - eye);
    gameObject().transform().SetPositionAndRotation(eye, glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
    if (auto* camera = gameObject().GetComponent<platform::Camera>()) {
        camera->fieldOfView = shot.fieldOfView;
        camera->horizontalFieldOfView = shot.across;
    }
}

}  // namespace content
