#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/SceneSystem.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace platform {

class Collider;
class Rigidbody;
class Scene;
namespace physics_detail {
class PhysicsEngine;
}  // namespace physics_detail

// The scene's physics world (Bullet inside). Every fixed step it pushes transforms that game
// code moved into the world, steps 0.02 s under gravity (0, -9.81, 0), writes the poses of
// dynamic bodies back, then tells both objects of each pair that began or ended touching:
// trigger exits, then trigger enters, then collision enters, each in the order the colliders
// were enabled. Notifications are collected first and delivered after the step, so handlers may
// move, create, deactivate or destroy anything. Owned by its Scene.
//
// Rules: trigger overlaps need a body on at least one side; collisions need a dynamic one.
// Colliders of one body never report each other. A notification names the object that carries
// the collider; where that is a child of the body, the body's object hears it as well. An object
// being destroyed, and components not active and enabled, hear nothing. A deactivated or destroyed collider
// leaves the world without an exit. Queries see every collider enabled or changed so far; bodies where they
// stood at the frame's first query or the last step; static colliders where they stood at the last step or
// when first enabled.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kPhysics;
    // The scene's world, made and added to the scene on first use.
    static PhysicsWorld& Of(Scene& scene);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float step) override;

    static glm::vec3 gravity() { return {0.0f, -9.81f, 0.0f}; }

    // Nearest collider along the ray within maxDistance; false when none. Direction need not
    // be unit length (a zero one hits nothing). A collider around the origin is not hit.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = false);
    // Nearest collider touched by a sphere moved along the ray; one that already overlaps the
    // sphere at the origin is hit at distance 0.
    bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                    bool includeTriggers = false);
    // Replaces `out` with every collider overlapping the box or sphere, in the order the
    // colliders were enabled.
    void OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::vector<Collider*>& out,
                    bool includeTriggers = false);
    void OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                       bool includeTriggers = false);

    // Every enabled body, in no fixed order; `out` is replaced.
    void Bodies(std::vector<Rigidbody*>& out) const;
    int bodyCount() const;      // bodies in the world
    int colliderCount() const;  // colliders in the world

private:
    friend class Collider;
    friend class Rigidbody;

    std::unique_ptr<physics_detail::PhysicsEngine> engine_;
};

}  // namespace platform
