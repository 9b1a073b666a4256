#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider.hpp"

namespace platform {

// The convex hull of a set of points in the object's local units (a mesh's vertex positions),
// scaled and turned with its transform. Always convex. Until it has points it takes no part in
// the world. Owned by its GameObject.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::vector<glm::vec3> points) : points_(std::move(points)) {}

    const std::vector<glm::vec3>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);

private:
    std::vector<glm::vec3> points_;
};

}  // namespace platform
