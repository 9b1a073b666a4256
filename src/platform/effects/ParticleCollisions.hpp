#pragma once
#include <glm/glm.hpp>

#include "platform/effects/Particle.hpp"
#include "platform/effects/ParticleSettings.hpp"

namespace platform {

class GameObject;
class PhysicsWorld;

// Moves one particle along a segment through the physics world: the nearest collider on the
// way stops it (kill) or turns it back (bounce). The emitter's own colliders, on its object and
// below, never count: particles start inside them. Stateless.
class ParticleCollisions {
public:
    enum class Outcome { Free, Bounced, Killed };
    struct Result {
        Outcome outcome = Outcome::Free;
        GameObject* hit = nullptr;  // the object that carries the collider hit
    };

    // Leaves the particle at `to`, at its bounce point, or where it died.
    static Result Move(PhysicsWorld& world, const GameObject& emitter, const ParticleSettings& settings,
                       Particle& particle, glm::vec3 from, glm::vec3 to);
};

}  // namespace platform
