#pragma once
// Internal to the physics module: builds a Bullet body from a Rigidbody and its colliders.
#include "platform/physics/BulletScene.hpp"
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"

namespace platform::physics_detail {

// Stateless. Rebuild remakes the proxy's Bullet body from its solid members, the Rigidbody's
// settings and its object's current pose, in the storage of the one before, and adds it to the
// world.
class BodyBuilder {
public:
    static void Rebuild(BulletScene& scene, BodyProxy& proxy);
    // Takes the body out of the world (before a member's shape is freed); rebuilt at next sync.
    static void Detach(BulletScene& scene, BodyProxy& proxy);
    static glm::vec3 MaskLinear(glm::vec3 velocity, RigidbodyConstraints constraints);
    static glm::vec3 MaskAngular(glm::vec3 velocity, RigidbodyConstraints constraints);
    // The body's layers and masks: those of all its solid colliders together.
    static LayerFilter Filter(const BodyProxy& proxy);

private:
    static void BuildCompound(BodyProxy& proxy);
    static void Configure(BodyProxy& proxy);
};

}  // namespace platform::physics_detail
