#include "content/ArtCameraFollow.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/effects/Animator.hpp"
#include "platform/render/Camera.hpp"

namespace content {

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
    if (animator->transitionCount() != transitions_) {
        // A new move starts from the camera as it stands, even in the middle of another move.
        transitions_ = animator->transitionCount();
        from_ = shown_;
    }
    const ArtCameraShot goal = ArtCameraShot::For(animator->currentState());
    return ArtCameraShot::Blend(from_, goal, animator->blendWeight());
}

void ArtCameraFollow::Place(const ArtCameraShot& shot) {
    const platform::GameObject* followed = target.get();
    if (!followed) return;
    const glm::vec3 base = followed->transform().position();
    const glm::vec3 eye = base + shot.offset;
    const glm::vec3 forward = glm::normalize(base + shot.lookAt - eye);
    gameObject().transform().SetPositionAndRotation(eye, glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
    if (auto* camera = gameObject().GetComponent<platform::Camera>()) camera->fieldOfView = shot.fieldOfView;
}

}  // namespace content
