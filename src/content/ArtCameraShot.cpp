#include "content/ArtCameraShot.hpp"

#include <algorithm>
#include <cmath>

namespace content {

ArtCameraShot ArtCameraShot::For(const std::string& state) {
    // The player's origin is its centre, one unit above its feet; in the menu it faces +x. The
    // menu and shop shots keep the character clear of their panels' labels and buttons.
    if (state == "Menu") return {{7.5f, 1.35f, 3.75f}, {0, -0.13f, 0}, 50};
    if (state == "Death") return {{1.0f, 4.2f, -6.0f}, {0, -0.7f, 1.0f}, 50};
    if (state == "Avatar") return {{8.1f, 1.5f, -2.0f}, {0, 0.54f, 0}, 42};
    if (state == "Win") return {{3.4f, 0.9f, 4.6f}, {0, 0.9f, 0}, 55, 50};
    // High behind the player, so its body hides little of the road ahead and signs and the
    // hammer are seen from above; as wide on every phone, so traffic shows as early. Aimed close
    // enough ahead that a landscape screen, which keeps the height, still shows the player whole.
    return {{0, 8, -5.2f}, {0, 0, 7}, 64, 54};
}

namespace {

// From offset a to b around the target rather than straight through it: the bearing turns the
// short way round and the distance and height change evenly, so a swing to the far side keeps
// the target in sight instead of passing over it.
glm::vec3 Orbit(glm::vec3 a, glm::vec3 b, float t) {
    const float ra = glm::length(glm::vec2(a.x, a.z)), rb = glm::length(glm::vec2(b.x, b.z));
    if (ra < 1e-3f || rb < 1e-3f) return glm::mix(a, b, t);
    const float from = std::atan2(a.x, a.z);
    float turn = std::atan2(b.x, b.z) - from;
    constexpr float kPi = 3.14159265f;
    if (turn > kPi) turn -= 2 * kPi;
    if (turn < -kPi) turn += 2 * kPi;
    const float bearing = from + turn * t;
    const float radius = ra + (rb - ra) * t;
    return {radius * std::sin(bearing), a.y + (b.y - a.y) * t, radius * std::cos(bearing)};
}

}  // namespace

ArtCameraShot ArtCameraShot::Blend(const ArtCameraShot& a, const ArtCameraShot& b, float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    const float eased = x * x * (3 - 2 * x);
    ArtCameraShot out;
    out.offset = Orbit(a.offset, b.offset, eased);
    // Half-way round, the camera looks at the target itself, which so stays in sight.
    out.lookAt = glm::mix(a.lookAt, b.lookAt, eased) * (1 - 0.8f * std::sin(3.14159265f * eased));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * eased;
    out.across = a.across + (b.across - a.across) * eased;
    return out;
}

}  // namespace content
