#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

// A box volume: centre and size in the object's local units, scaled and turned with its
// transform. Owned by its GameObject.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0)) : center_(center), size_(size) {}

    glm::vec3 center() const { return center_; }
    glm::vec3 size() const { return size_; }
    void SetCenter(glm::vec3 center);
    void SetSize(glm::vec3 size);  // full edge lengths, local units

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace platform
