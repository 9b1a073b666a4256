#include "content/ArtDropShadow.hpp"

#include <algorithm>

#include "content/ArtFaller.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderPoses.hpp"

namespace content {

namespace {
constexpr glm::vec3 kShade(0.05f, 0.05f, 0.08f);
constexpr float kLift = 0.03f;   // above the road markings
constexpr double kGrace = 0.25;  // seconds the grown shadow waits for a late one
}  // namespace

void ArtDropShadow::OnCreate() {
    static const auto disc = platform::MeshBuilder::Cylinder(0.5f, 0.01f, 16);
    material_ = std::make_shared<platform::Material>("drop shadow", glm::vec4(kShade, 0.0f));
    platform::GameObject& look = scene().CreateObject("DropShadow", &gameObject());
    auto& renderer = look.AddComponent<platform::MeshRenderer>(disc, material_);
    renderer.castShadows = false;
    look.SetActive(false);
    look_ = look;
}

float ArtDropShadow::Awaited() const {
    if (expectNext <= 0 || goneAt_ < 0) return -1;
    // The hazard's wait ends at the first frame that reaches it (within a thousandth of a frame).
    const double waited = platform::Time::time() - goneAt_;
    return waited < expectNext - 1e-3 * platform::Time::deltaTime() ? static_cast<float>(waited / expectNext)
                                                                    : -1;
}

const ArtFaller* ArtDropShadow::Lowest(glm::vec3& drawnAt) const {
    const glm::vec3 spot = transform().position();
    auto& poses = platform::RenderPoses::Of(scene());
    const ArtFaller* lowest = nullptr;
    for (const ArtFaller* faller : ArtFaller::All(scene())) {
        const glm::vec3 at = poses.DrawnPosition(faller->gameObject());
        if (glm::length(glm::vec2(at.x - spot.x, at.z - spot.z)) > reach) continue;
        if (!lowest || at.y < drawnAt.y) {
            lowest = faller;
            drawnAt = at;
        }
    }
    return lowest;
}

void ArtDropShadow::OnUpdate() {
    const float ground = transform().position().y;
    glm::vec3 at(0.0f);
    const double now = platform::Time::time();
    if (Lowest(at)) {
        seenAt_ = now;
        goneAt_ = -1;
        Show(at, 1 - (at.y - ground) / fromHeight);
        return;
    }
    // It went at the end of the last frame it was seen in, when the hazard's wait began.
    if (seenAt_ >= 0) goneAt_ = seenAt_;
    seenAt_ = -1;
    // The next one comes in this frame's routines, after this: the shadow waits a moment for it.
    const bool awaiting = expectNext > 0 && goneAt_ >= 0 && now - goneAt_ < expectNext + kGrace;
    const float grown = awaiting ? std::min(1.0f, static_cast<float>((now - goneAt_) / expectNext)) : 0;
    Show(transform().position(), grown * (1 - dropHeight / fromHeight));
}

void ArtDropShadow::Show(glm::vec3 at, float strength) {
    strength_ = std::clamp(strength, 0.0f, 1.0f);
    platform::GameObject* look = look_.get();
    if (!look) return;
    if (strength_ <= 0.01f) {
        if (look->activeSelf()) look->SetActive(false);
        return;
    }
    if (!look->activeSelf()) look->SetActive(true);
    const float across = size * (0.45f + 0.55f * strength_);
    look->transform().SetPosition(glm::vec3(at.x, transform().position().y + kLift, at.z));
    look->transform().SetLocalScale(glm::vec3(across, 1, across));
    material_->color.a = 0.08f + 0.47f * strength_;
}

}  // namespace content
