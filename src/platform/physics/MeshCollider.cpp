/*
 * Keeps the hull's points as shared constant data, so new points arrive as a new pointer followed
 * by ShapeChanged, which makes the engine look at the shape again.
 */
#include "platform/physics/MeshCollider.hpp"

namespace platform {

MeshCollider::MeshCollider(std::vector<glm::vec3> points)
    : points_(std::make_shared<const std::vector<glm::vec3>>(std::move(points))) {}

const std::vector<glm::vec3>& MeshCollider::points() const {
    // Static, so the returned reference outlives the call.
    static const std::vector<glm::vec3> none;
    return points_ ? *points_ : none;
}

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
    SetPoints(std::make_shared<const std::vector<glm::vec3>>(std::move(points)));
}

void MeshCollider::SetPoints(Points points) {
    points_ = std::move(points);
    ShapeChanged();
}

}  // namespace platform
