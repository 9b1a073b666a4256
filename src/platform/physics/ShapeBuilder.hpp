#pragma once
// Internal to the physics module: Bullet shapes from colliders.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>

namespace platform {
class Collider;
}  // namespace platform

namespace platform::physics_detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when the collider has no geometry
    glm::vec3 boundsCenter{0.0f};             // centre of the shape's bounds in its own frame
    float volume = 0.0f;                      // of the bounds, for the centre of mass
};

// Makes the shape of a collider at a given world scale. A shape's frame sits at the collider's
// FrameOrigin (local units) and turns with the object.
class ShapeBuilder {
public:
    static BuiltShape Build(const Collider& collider, glm::vec3 scale);
    static glm::vec3 FrameOrigin(const Collider& collider);
};

}  // namespace platform::physics_detail
