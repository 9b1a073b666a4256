#include "app/AutoplayVision.hpp"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace app {

namespace {

constexpr float kGravity = 9.81f;
// Faster than anything in the street: a jump like that is a thing put back, not a motion.
constexpr float kTeleportSpeed = 45;
// Moved this far from where it was first seen: it is not a fixture.
constexpr float kMovedDistance = 0.3f;

void Grow(glm::vec3 point, glm::vec3& min, glm::vec3& max, bool& any) {
    if (!any) {
        min = max = point;
        any = true;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

}  // namespace

void SeenShape::PredictAt(float t, glm::vec3& outMin, glm::vec3& outMax) const {
    glm::vec3 offset = velocity * t;
    if (falls) offset.y -= 0.5f * kGravity * t * t;
    offset.y = std::max(offset.y, std::min(0.0f, -min.y));  // it stops on the road
    outMin = min + offset;
    outMax = max + offset;
}

bool AutoplayVision::WorldBounds(const platform::Collider& collider, glm::vec3& min, glm::vec3& max) {
    const glm::mat4 toWorld = collider.transform().localToWorld();
    bool any = false;
    if (const auto* box = dynamic_cast<const platform::BoxCollider*>(&collider)) {
        const glm::vec3 half = box->size() * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            Grow(glm::vec3(toWorld * glm::vec4(box->center() + sign * half, 1)), min, max, any);
        }
    } else if (const auto* mesh = dynamic_cast<const platform::MeshCollider*>(&collider)) {
        for (const glm::vec3& point : mesh->points())
            Grow(glm::vec3(toWorld * glm::vec4(point, 1)), min, max, any);
    }
    return any;
}

void AutoplayVision::Look(platform::Scene& scene, glm::vec3 eye, float time) {
    const glm::vec3 center(0, kHeight * 0.5f - 2, eye.z + (kAhead - kBehind) * 0.5f);
    const glm::vec3 half(kHalfWidth, kHeight * 0.5f + 2, (kAhead + kBehind) * 0.5f);
    platform::PhysicsWorld::Of(scene).OverlapBox(center, half, glm::quat(1, 0, 0, 0), found_, true);

    // Bodies move only in physics steps: a frame without one shows them standing still.
    const bool moved = scene.physicsStepsLastFrame() > 0;
    for (Track& track : tracks_) track.current = false;
    shapes_.clear();
    for (platform::Collider* collider : found_) {
        if (!collider->gameObject().CompareTag("enemy")) continue;
        SeenShape shape;
        if (!WorldBounds(*collider, shape.min, shape.max)) continue;
        const platform::Rigidbody* body = collider->attachedRigidbody();
        // A free body's own velocity is what it was just sent off with; until it has been seen
        // moving (or when it jumps) that is the best guess of where it goes.
        const glm::vec3 launch = body && !body->isKinematic() ? body->velocity() : glm::vec3(0);
        Track& track = TrackOf(*collider, (shape.min + shape.max) * 0.5f, time, moved, launch);
        shape.velocity = track.velocity;
        shape.body = body != nullptr;
        shape.falls = body && !body->isKinematic() && body->useGravity() && !body->IsSleeping();
        shape.everMoved = track.moved;
        shapes_.push_back(shape);
    }
    // Whatever has left the view (or the world) is forgotten.
    std::erase_if(tracks_, [](const Track& track) { return !track.current || !track.collider; });
}

AutoplayVision::Track& AutoplayVision::TrackOf(platform::Collider& collider, glm::vec3 center, float time,
                                               bool sample, glm::vec3 launch) {
    for (Track& track : tracks_) {
        if (track.collider.get() == &collider) {
            track.current = true;
            if (sample) Update(track, center, time, launch);
            return track;
        }
    }
    Track& track = tracks_.emplace_back();
    track.collider = &collider;
    track.center = track.firstCenter = center;
    track.seenAt = time;
    track.velocity = launch;
    track.current = true;
    return track;
}

void AutoplayVision::Update(Track& track, glm::vec3 center, float time, glm::vec3 launch) const {
    const float elapsed = time - track.seenAt;
    if (elapsed <= 0) return;
    glm::vec3 velocity = (center - track.center) / elapsed;
    if (glm::length(velocity) > kTeleportSpeed) {
        velocity = launch;
        track.moved = true;
    }
    track.velocity = velocity;
    track.center = center;
    track.seenAt = time;
    if (glm::length(center - track.firstCenter) > kMovedDistance) track.moved = true;
}

}  // namespace app
