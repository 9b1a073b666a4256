#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/MeshCollider.hpp"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

// Builds convex colliders for bodies that hazards make at run time (signs, debris, crash cars)
// from the meshes they are drawn with. The points of one set of meshes are gathered once and
// shared by every copy, so the physics world builds their hull once too.
class MeshHull {
public:
    // The distinct vertices of every mesh drawn on `root` and below it, in root's local units.
    static std::vector<glm::vec3> PointsOf(const platform::GameObject& root);
    // A convex MeshCollider on root from those points; null when root draws no mesh.
    static platform::MeshCollider* AddConvexCollider(platform::GameObject& root);

private:
    static platform::MeshCollider::Points SharedPointsOf(const platform::GameObject& root);
};

}  // namespace game
