/*
 * Each frame the drop shadow says how far the wait for its sign has come: a negative value hides
 * the look, anything else poses it relative to the rest position OnStart stored.
 */
#include "content/ArtHangingSign.hpp"

#include <algorithm>
#include <cmath>

#include "content/ArtDropShadow.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

void ArtHangingSign::OnStart() {
    look_ = gameObject().GetComponent<platform::MeshRenderer>();
    rest_ = transform().localPosition();
}

void ArtHangingSign::OnUpdate() {
    const ArtDropShadow* below = shadow.get();
    platform::MeshRenderer* look = look_.get();
    if (!below || !look) return;
    const float awaited = below->Awaited();
    const bool hanging = awaited >= 0;
    if (look->enabled() != hanging) look->SetEnabled(hanging);
    if (!hanging) return;
    // Lowered in the first half of the wait, then a creaking swing that grows until it lets go.
    const float lowered = std::min(1.0f, awaited * 2);
    // Eases out from kLowered above the rest position: awaited 0 gives 0.6 units, 0.25 gives 0.15,
    // and from 0.5 on it hangs at rest.
    transform().SetLocalPosition(rest_ + glm::vec3(0, kLowered * (1 - lowered * (2 - lowered)), 0));
    const float swing = 6 * awaited * std::sin(static_cast<float>(platform::Time::time()) * 14);
    transform().SetLocalEulerAngles(glm::vec3(swing, 0, 0.5f * swing));
}

}  // namespace content
