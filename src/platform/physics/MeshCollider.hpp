#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/Collider.hpp"

namespace platform {

// The convex hull of a set of points in the object's local units (a mesh's vertex positions),
// scaled and turned with its transform. Always convex. Until it has points it takes no part in
// the world. Colliders handed the same shared points share one hull shape. Owned by its
// GameObject.
class MeshCollider final : public Collider {
public:
    using Points = std::shared_ptr<const std::vector<glm::vec3>>;

    MeshCollider() = default;
    explicit MeshCollider(std::vector<glm::vec3> points);
    explicit MeshCollider(Points points) : points_(std::move(points)) {}

    const std::vector<glm::vec3>& points() const;
    const Points& sharedPoints() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);
    void SetPoints(Points points);

private:
    Points points_;
};

}  // namespace platform
