/*
 * Decides each frame whether a look blocks the view and eases its opacity towards the answer.
 * Start-up gathers the renderer, its shared material, a private copy and the following camera; the
 * update then projects the look's bounds and swaps materials as opacity leaves or regains 1.
 */
#include "content/ArtSeeThrough.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "content/ArtCameraFollow.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

// Width over height, fixed so that the result does not depend on the actual window's shape.
constexpr float kPhoneAspect = 9.0f / 19.5f;
constexpr float kBeside = 3;  // units from the eye

}  // namespace

void ArtSeeThrough::OnStart() {
    platform::MeshRenderer* look = gameObject().GetComponent<platform::MeshRenderer>();
    // Leaves `look_` empty, which makes every later update return at once.
    if (!look || !look->material() || !look->mesh()) return;
    look_ = *look;
    opaque_ = look->material();
    // A copy, because fading the shared material would fade every object drawn with it.
    faded_ = std::make_shared<platform::Material>(*opaque_);
    faded_->name += " (faded)";
    follow_ = scene().FindObjectOfType<ArtCameraFollow>();
    if (follow_) camera_ = follow_->gameObject().GetComponent<platform::Camera>();
}

bool ArtSeeThrough::InTheWay() const {
    const ArtCameraFollow* follow = follow_.get();
    const platform::Camera* camera = camera_.get();
    const platform::MeshRenderer* look = look_.get();
    if (!follow || !camera || !look || !follow->target) return false;
    const platform::Bounds& bounds = look->mesh()->bounds();
    glm::vec3 low = bounds.min;
    if (topSlice > 0) low.y = std::max(low.y, bounds.max.y - topSlice);
    // The share of a portrait phone's screen its bounds' corners span: whatever stands between
    // the camera and the player, a few units from each, spans far more than that.
    const glm::mat4& toWorld = transform().localToWorld();
    const glm::mat4 toClip = camera->projectionMatrix(kPhoneAspect) * camera->viewMatrix() * toWorld;
    glm::vec2 from(1), to(-1);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at((corner & 1) ? bounds.max.x : low.x, (corner & 2) ? bounds.max.y : low.y,
                           (corner & 4) ? bounds.max.z : low.z);
        // At or behind the near plane the divide by w below would blow up or mirror the corner.
        const glm::vec4 clip = toClip * glm::vec4(at, 1);
        // Reaching behind the eye: in the way if it passes close by.
        if (clip.w <= camera->nearClip) {
            // The eye goes into the mesh's own space, where the box is axis-aligned; inside the
            // box the distance is 0.
            const glm::vec3 eye = glm::inverse(toWorld) * glm::vec4(camera->transform().position(), 1);
            return glm::distance(glm::clamp(eye, low, bounds.max), eye) < kBeside;
        }
        from = glm::min(from, glm::vec2(clip) / clip.w);
        to = glm::max(to, glm::vec2(clip) / clip.w);
    }
    const glm::vec2 shown = glm::clamp(to, -1.0f, 1.0f) - glm::clamp(from, -1.0f, 1.0f);
    // The full screen is 2 x 2 here, hence the 4: a 0.8 x 0.8 span covers 0.16, above `kCover`.
    return shown.x > 0 && shown.y > 0 && shown.x * shown.y / 4 > kCover;
}

void ArtSeeThrough::OnUpdate() {
    platform::MeshRenderer* look = look_.get();
    if (!look) return;
    const float goal = InTheWay() ? kFaded : 1.0f;
    const float step = (1 - kFaded) * platform::Time::deltaTime() / kFadeSeconds;
    // Clamping to the goal lands on exactly 1, which the material choice below relies on.
    opacity_ = opacity_ < goal ? std::min(goal, opacity_ + step) : std::max(goal, opacity_ - step);
    faded_->color.a = opaque_->color.a * opacity_;
    const auto& want = opacity_ >= 1 ? opaque_ : faded_;
    if (look->material() != want) look->SetMaterial(want);
}

}  // namespace content
