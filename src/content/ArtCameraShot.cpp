#include "content/ArtCameraShot.hpp"

#include <algorithm>

namespace content {

ArtCameraShot ArtCameraShot::For(const std::string& state) {
    // The player's origin is its centre, one unit above its feet; in the menu it faces +x.
    if (state == "Menu") return {{4.6f, 1.2f, -2.6f}, {0, 0.1f, 1.2f}, 55};
    if (state == "Death") return {{2.2f, 6.5f, -3.8f}, {0, -0.8f, 0.6f}, 50};
    if (state == "Avatar") return {{3.6f, 0.55f, -0.3f}, {0, -0.05f, 0.25f}, 42};
    return {{0, 4.4f, -6.8f}, {0, 0.2f, 7}, 60};
}

ArtCameraShot ArtCameraShot::Blend(const ArtCameraShot& a, const ArtCameraShot& b, float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    const float eased = x * x * (3 - 2 * x);
    ArtCameraShot out;
    out.offset = glm::mix(a.offset, b.offset, eased);
    out.lookAt = glm::mix(a.lookAt, b.lookAt, eased);
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * eased;
    return out;
}

}  // namespace content
