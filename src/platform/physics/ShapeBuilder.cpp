#include "platform/physics/ShapeBuilder.hpp"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <vector>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/MeshCollider.hpp"

namespace platform::physics_detail {
namespace {

constexpr float kMinHalfExtent = 1e-4f;  // world units: a flat box still has a face to touch
constexpr float kBoxMargin = 0.04f;      // Bullet's default, kept inside the box
constexpr float kHullMargin = 0.01f;     // grows the hull outwards, so kept small

BuiltShape BuildBox(const BoxCollider& box, glm::vec3 scale) {
    glm::vec3 half = glm::max(glm::abs(box.size() * scale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    const float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(kBoxMargin, smallest * 0.25f));
    return {std::move(shape), glm::vec3(0.0f), 8.0f * half.x * half.y * half.z};
}

BuiltShape BuildHull(const MeshCollider& mesh, glm::vec3 scale) {
    if (mesh.points().empty()) return {};
    std::vector<btVector3> points;
    points.reserve(mesh.points().size());
    glm::vec3 low(1e30f), high(-1e30f);
    for (glm::vec3 p : mesh.points()) {
        const glm::vec3 scaled = p * scale;
        low = glm::min(low, scaled);
        high = glm::max(high, scaled);
        points.push_back(ToBt(scaled));
    }
    auto shape = std::make_unique<btConvexHullShape>(&points[0].getX(), static_cast<int>(points.size()),
                                                     static_cast<int>(sizeof(btVector3)));
    shape->optimizeConvexHull();
    shape->setMargin(kHullMargin);
    const glm::vec3 extent = glm::max(high - low, glm::vec3(2.0f * kMinHalfExtent));
    return {std::move(shape), (low + high) * 0.5f, extent.x * extent.y * extent.z};
}

}  // namespace

BuiltShape ShapeBuilder::Build(const Collider& collider, glm::vec3 scale) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return BuildBox(*box, scale);
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) return BuildHull(*mesh, scale);
    return {};
}

glm::vec3 ShapeBuilder::FrameOrigin(const Collider& collider) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->center();
    return glm::vec3(0.0f);
}

}  // namespace platform::physics_detail
