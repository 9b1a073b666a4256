#pragma once
// Internal to the physics module: builds a Bullet body from a Rigidbody and its colliders.
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"

namespace platform::physics_detail {

class BulletScene;

// Stateless. Rebuild replaces the proxy's Bullet body with one made from its solid members, the
// Rigidbody's settings and its object's current pose, and adds it to the world.
class BodyBuilder {
public:
    static void Rebuild(BulletScene& scene, BodyProxy& proxy);
    // Takes the body out of the world (before a member's shape is freed); rebuilt at next sync.
    static void Detach(BulletScene& scene, BodyProxy& proxy);
    static glm::vec3 MaskLinear(glm::vec3 velocity, RigidbodyConstraints constraints);
    static glm::vec3 MaskAngular(glm::vec3 velocity, RigidbodyConstraints constraints);

private:
    static void BuildCompound(BodyProxy& proxy);
    static void Configure(BodyProxy& proxy);
};

}  // namespace platform::physics_detail
