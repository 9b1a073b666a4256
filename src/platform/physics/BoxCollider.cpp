/*
 * Stores a box's centre and size, reporting each change through ShapeChanged.
 */
#include "platform/physics/BoxCollider.hpp"

namespace platform {

void BoxCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace platform
