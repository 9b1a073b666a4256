/*
 * Draws the hammer at its head's drawn position and rotation, with the height above the parent
 * squeezed.
 */
#include "content/ArtHammerLook.hpp"

#include <cmath>

#include "platform/render/RenderPoses.hpp"

namespace content {

// As tanh stays below 1, the result never passes kTrueUpTo + kRoom; its slope starts at 1, so the
// join is smooth.
float ArtHammerLook::DrawnHeight(float height) {
    if (height <= kTrueUpTo) return height;
    return kTrueUpTo + kRoom * std::tanh((height - kTrueUpTo) / kRoom);
}

void ArtHammerLook::OnUpdate() {
    const platform::GameObject* body = head.get();
    if (!body) return;
    const float ground = gameObject().parent() ? gameObject().parent()->transform().position().y : 0;
    const glm::vec3 at = platform::RenderPoses::Of(scene()).DrawnPosition(*body);
    transform().SetPosition(glm::vec3(at.x, ground + DrawnHeight(at.y - ground), at.z));
    transform().SetRotation(body->transform().rotation());
}

}  // namespace content
