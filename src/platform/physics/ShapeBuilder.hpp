#pragma once
// Internal to the physics module: Bullet shapes from colliders.
#include <glm/glm.hpp>

#include "platform/physics/ShapeCache.hpp"

namespace platform {
class Collider;
}  // namespace platform

namespace platform::physics_detail {

// The shape of a collider at a given world scale, from the cache. A shape's frame sits at the
// collider's FrameOrigin (local units) and turns with the object. Stateless.
class ShapeBuilder {
public:
    static SharedShape Build(const Collider& collider, glm::vec3 scale, ShapeCache& cache);
    static glm::vec3 FrameOrigin(const Collider& collider);
};

}  // namespace platform::physics_detail
