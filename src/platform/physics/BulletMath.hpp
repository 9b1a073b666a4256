/*
 * Converts vectors, quaternions and poses between glm and Bullet, and provides a rigid pose that
 * can be combined, inverted and applied to points. Argument types select the conversion.
 */
#pragma once
// Internal to the physics module: conversions between glm and Bullet, and rigid poses.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::physics_detail {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// glm's constructor takes w first, while btQuaternion takes it last.
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// A position and rotation without scale (Bullet's frames are rigid).
struct RigidPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Reads as parent * local: the local position is turned, then shifted. Normalizing keeps
    // rounding errors from building up over repeated products.
    RigidPose operator*(const RigidPose& local) const {
        return {position + rotation * local.position, glm::normalize(rotation * local.rotation)};
    }
    RigidPose Inverse() const {
        // The conjugate is the inverse only for a unit quaternion, so rotation must be normalized.
        const glm::quat inv = glm::conjugate(rotation);
        return {inv * -position, inv};
    }
    glm::vec3 Apply(glm::vec3 point) const { return position + rotation * point; }
};

inline bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(glm::quat q) { return IsFinite(glm::vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }
inline bool IsFinite(const RigidPose& p) { return IsFinite(p.position) && IsFinite(p.rotation); }

inline btTransform ToBt(const RigidPose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline RigidPose ToPose(const btTransform& t) {
    return {ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation()))};
}

}  // namespace platform::physics_detail
