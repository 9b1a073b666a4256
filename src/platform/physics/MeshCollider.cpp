#include "platform/physics/MeshCollider.hpp"

namespace platform {

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

}  // namespace platform
