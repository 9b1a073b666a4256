#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace platform {
class GameObject;
class MeshCollider;
}  // namespace platform

namespace game {

// Builds convex colliders for bodies that hazards make at run time (signs, debris, crash cars)
// from the meshes they are drawn with. Stateless.
class MeshHull {
public:
    // The distinct vertices of every mesh drawn on `root` and below it, in root's local units.
    static std::vector<glm::vec3> PointsOf(const platform::GameObject& root);
    // A convex MeshCollider on root from those points; null when root draws no mesh.
    static platform::MeshCollider* AddConvexCollider(platform::GameObject& root);
};

}  // namespace game
