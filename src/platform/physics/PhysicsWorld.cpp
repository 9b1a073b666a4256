/*
 * Gives a scene its physics by owning one PhysicsEngine, stepping it and answering queries against
 * it. Each query first has the engine sync, then passes the engine's Bullet scene to
 * PhysicsQueries, so changes to colliders are seen without waiting for a step. The overlap calls
 * also turn their sizes into a temporary Bullet shape. Body and collider counts are read directly,
 * without a sync.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsEngine.hpp"
#include "platform/physics/PhysicsQueries.hpp"

namespace platform {

// Adds a world only when the scene has none, so the first caller creates it, even if it merely
// wants to run a query.
PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
    return scene.AddSystem<PhysicsWorld>(scene);
}

PhysicsWorld::PhysicsWorld(Scene&) : engine_(std::make_unique<physics_detail::PhysicsEngine>()) {}

// Defined here because unique_ptr needs the complete PhysicsEngine type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float step) { engine_->Step(step); }

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers) {
    engine_->SyncForQuery();
    return physics_detail::PhysicsQueries::Raycast(engine_->bullet(), origin, direction, maxDistance, hit,
                                                   includeTriggers);
}

bool PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                              RaycastHit& hit, bool includeTriggers) {
    engine_->SyncForQuery();
    return physics_detail::PhysicsQueries::SphereCast(engine_->bullet(), origin, radius, direction,
                                                      maxDistance, hit, includeTriggers);
}

void PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                              std::vector<Collider*>& out, bool includeTriggers) {
    engine_->SyncForQuery();
    if (!physics_detail::IsFinite(halfExtents)) {
        out.clear();
        return;
    }
    // Negative extents count by their size, and a flat box keeps a little thickness on each axis.
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(physics_detail::ToBt(half));
    // The margin lies inside the box, so it must stay below the smallest half extent: 0.01 gives
    // 0.005, while a large box gets 0.02.
    box.setMargin(std::min({0.04f, half.x, half.y, half.z}) * 0.5f);
    physics_detail::PhysicsQueries::Overlap(engine_->bullet(), box, center, rotation, out, includeTriggers);
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                                 bool includeTriggers) {
    engine_->SyncForQuery();
    if (!std::isfinite(radius)) {
        out.clear();
        return;
    }
    // A zero or negative radius becomes a tiny sphere here, whereas SphereCast reports no hit for
    // one.
    btSphereShape sphere(std::max(radius, 1e-4f));
    physics_detail::PhysicsQueries::Overlap(engine_->bullet(), sphere, center, glm::quat(1, 0, 0, 0), out,
                                            includeTriggers);
}

void PhysicsWorld::Bodies(std::vector<Rigidbody*>& out) const { engine_->Bodies(out); }

int PhysicsWorld::bodyCount() const { return engine_->bodyCount(); }

int PhysicsWorld::colliderCount() const { return engine_->colliderCount(); }

}  // namespace platform
