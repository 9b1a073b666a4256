/*
 * Culls shapes by signed distance: the constructor turns a matrix into six inward-facing planes,
 * and both tests reject a shape once one plane has it wholly behind.
 */
#include "platform/render/Frustum.hpp"

namespace platform {

Frustum::Frustum(const glm::mat4& m) : any_(true) {
    // glm indexes columns first, so each row is gathered across columns. A visible point has -w <=
    // x <= w, hence row3 + row0 is the plane w + x >= 0.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Scaling the offset along with the normal makes the plane sums real distances, comparable
    // with a radius.
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(glm::vec3 center, float radius) const {
    if (!any_) return true;
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

bool Frustum::IntersectsBox(glm::vec3 center, glm::vec3 halfExtents) const {
    if (!any_) return true;
    for (const glm::vec4& p : planes_) {
        // The box's half width along the normal: extents (1, 2, 3) against normal (0, 1, 0) reach
        // 2.
        const float reach = glm::dot(glm::abs(glm::vec3(p)), halfExtents);
        if (glm::dot(glm::vec3(p), center) + p.w < -reach) return false;
    }
    return true;
}

}  // namespace platform
