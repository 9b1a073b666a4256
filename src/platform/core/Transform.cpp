/*
 * Stores each object's local pose and derives the world pose on demand. A write marks the whole
 * subtree stale, and the next read goes through World() to Refresh(), which first brings the
 * parents up to date. World-space setters turn their input into the parent's space and store only
 * local values.
 */
#include "platform/core/Transform.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"

namespace platform {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: 450 gives 90, but -90 stays -90 and needs the next line to
    // become 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;  // -0.00001 wraps to 0, not to 359.99999
    return d;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Walks the subtree even when it is already dirty, because version_ must grow on every write.
void Transform::Moved() {
    ++version_;
    dirty_ = inverseDirty_ = true;
    for (GameObject* child : owner_.children()) child->transform().Moved();
}

void Transform::ParentChanged() {
    struct Lineage {
        static void Bump(Transform& t) {
            ++t.lineage_;
            for (GameObject* child : t.owner_.children()) Bump(child->transform());
        }
    };
    Lineage::Bump(*this);
    // Moved(), not Written(): the local pose is kept, so localVersion_ must not grow although the
    // world pose may change.
    Moved();
}

void Transform::Reset() {
    localPosition_ = glm::vec3(0.0f);
    localRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    localScale_ = glm::vec3(1.0f);
    // The counters go on growing instead of restarting, so a system that remembers an old value
    // sees a change.
    ++lineage_;
    Written();
}

void Transform::Refresh() const {
    // The same arithmetic as walking the parents on every read, so cached poses match exactly.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        const WorldPose& above = p->World();
        world_.matrix = above.matrix * local;
        world_.position = glm::vec3(above.matrix * glm::vec4(localPosition_, 1));
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        // Multiplied per axis, so it ignores how the child is turned; only the matrix holds the
        // exact result of a turned child under an uneven scale.
        world_.scale = above.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    dirty_ = false;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Refresh() clears only dirty_, so the inverse needs its own flag to be redone after someone
    // else has read the pose.
    if (inverseDirty_ || dirty_) {
        worldToLocal_ = glm::inverse(World().matrix);
        inverseDirty_ = false;
    }
    return glm::vec3(worldToLocal_ * glm::vec4(world, 1));
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    // One pass over the children for both writes.
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
    Written();
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(glm::quat rotation) {
    // M = Ry * Rx * Rz; glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: z folds into y
        // Here cos x is near 0 and both atan2 calls above lose their meaning. With x = 90, y = 30
        // and z = 10 this gives y = 20, z = 0, the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace platform
