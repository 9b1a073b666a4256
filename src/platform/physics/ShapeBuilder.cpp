/*
 * Turns a collider into a cached Bullet shape, trying box and then mesh; another kind gives an
 * empty SharedShape, and FrameOrigin is zero for anything but a box.
 */
#include "platform/physics/ShapeBuilder.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"

namespace platform::physics_detail {

SharedShape ShapeBuilder::Build(const Collider& collider, glm::vec3 scale, ShapeCache& cache) {
    // Box takes half extents: size 2 at scale 3 asks for 3.
    if (auto* box = ComponentAs<BoxCollider>(&collider)) return cache.Box(box->size() * scale * 0.5f);
    if (auto* mesh = ComponentAs<MeshCollider>(&collider)) return cache.Hull(mesh->sharedPoints(), scale);
    return {};
}

glm::vec3 ShapeBuilder::FrameOrigin(const Collider& collider) {
    if (auto* box = ComponentAs<BoxCollider>(&collider)) return box->center();
    return glm::vec3(0.0f);
}

}  // namespace platform::physics_detail
