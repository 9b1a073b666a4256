#include "content/ArtCameraShot.hpp"

#include <algorithm>

namespace content {

ArtCameraShot ArtCameraShot::For(const std::string& state) {
    // The player's origin is its centre, one unit above its feet; in the menu it faces +x. The
    // menu and shop shots keep the character clear of their panels' labels and buttons.
    if (state == "Menu") return {{7.5f, 1.35f, 3.75f}, {0, -0.13f, 0}, 50};
    if (state == "Death") return {{1.0f, 4.2f, -6.0f}, {0, -0.7f, 1.0f}, 50};
    if (state == "Avatar") return {{8.1f, 1.5f, -2.0f}, {0, 0.54f, 0}, 42};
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
