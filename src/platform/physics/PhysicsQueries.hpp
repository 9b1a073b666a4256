#pragma once
// Internal to the physics module: ray, sweep and overlap queries on the Bullet world.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/physics/RaycastHit.hpp"

class btCollisionShape;

namespace platform {
class Collider;
}  // namespace platform

namespace platform::physics_detail {

class BulletScene;

// Stateless; the caller brings the world up to date first.
class PhysicsQueries {
public:
    static bool Raycast(BulletScene& scene, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                        RaycastHit& hit, bool includeTriggers);
    static bool SphereCast(BulletScene& scene, glm::vec3 origin, float radius, glm::vec3 direction,
                           float maxDistance, RaycastHit& hit, bool includeTriggers);
    static void Overlap(BulletScene& scene, btCollisionShape& shape, glm::vec3 center, glm::quat rotation,
                        std::vector<Collider*>& out, bool includeTriggers);
};

}  // namespace platform::physics_detail
