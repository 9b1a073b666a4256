#pragma once
#include <array>
#include <glm/glm.hpp>

namespace platform {

// The six planes of a view volume, taken from a view-projection matrix; tests spheres and boxes
// for culling. A plain value.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane.
    bool Intersects(glm::vec3 center, float radius) const;
    // The same for an axis-aligned box given by its centre and half extents: tighter than a
    // sphere for long, flat things such as a row of houses.
    bool IntersectsBox(glm::vec3 center, glm::vec3 halfExtents) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz: inward normal (unit), w: offset
    bool any_ = false;                   // a default frustum holds everything
};

}  // namespace platform
