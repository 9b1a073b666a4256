/*
 * Casts a ray along the particle's move and settles where it ends up. The particle is first put at
 * the far end, so each early return means a free move; hits on the emitter's own objects are
 * stepped over, and the first foreign hit kills or bounces it.
 */
#include "platform/effects/ParticleCollisions.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {
namespace {

constexpr float kSkin = 1e-3f;  // units: a bounced particle restarts this far off the surface
constexpr int kMaxSkips = 4;    // the emitter's own colliders passed through on one move

bool IsOwn(const GameObject& emitter, const GameObject* hit) {
    return hit && (hit == &emitter || hit->IsDescendantOf(emitter));
}

}  // namespace

ParticleCollisions::Result ParticleCollisions::Move(PhysicsWorld& world, const GameObject& emitter,
                                                    const ParticleSettings& settings, Particle& particle,
                                                    glm::vec3 from, glm::vec3 to) {
    particle.position = to;
    const glm::vec3 segment = to - from;
    float length = glm::length(segment);
    if (length <= 0) return {};
    const glm::vec3 direction = segment / length;
    glm::vec3 origin = from;
    RaycastHit hit;
    for (int skips = 0; skips <= kMaxSkips; ++skips) {
        if (!world.Raycast(origin, direction, length, hit, settings.collidesWithTriggers)) return {};
        if (!IsOwn(emitter, hit.gameObject)) break;
        // The extra kSkin starts the next ray just past the surface, so it does not meet the same
        // one again.
        const float advance = hit.distance + kSkin;
        origin += direction * advance;
        length -= advance;
        // A fifth own hit gives up the search and lets the move through.
        if (length <= 0 || skips == kMaxSkips) return {};
    }
    if (settings.onHit == ParticleHitResponse::Kill) {
        particle.position = hit.point;
        return {Outcome::Killed, hit.gameObject};
    }
    const float into = glm::dot(particle.velocity, hit.normal);
    // A particle already moving away from the surface keeps its velocity; reflecting it would
    // drive it back in.
    if (into < 0) {
        const float keep = std::clamp(settings.bounciness, 0.0f, 1.0f);
        // With 4 units per second into the surface and keep 0.5, this adds 1.5 * 4 = 6 along the
        // normal, leaving 2 outwards. Speed along the surface is unchanged.
        particle.velocity -= (1.0f + keep) * into * hit.normal;
    }
    particle.position = hit.point + hit.normal * kSkin;
    return {Outcome::Bounced, hit.gameObject};
}

}  // namespace platform
