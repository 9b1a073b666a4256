#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

// Local pose of a GameObject (position, rotation, scale) and its world pose through the parents.
// Euler angles are degrees, applied about z, then x, then y; +y is up, the street runs along +z.
// The world pose is kept and worked out again only after this transform or one above it was
// written or reparented. Owned by its GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        Written();
    }
    void SetLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        Written();
    }
    void SetLocalScale(glm::vec3 s) {
        localScale_ = s;
        Written();
    }

    glm::vec3 position() const { return World().position; }
    glm::quat rotation() const { return World().rotation; }
    glm::vec3 lossyScale() const { return World().scale; }
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);

    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Moves by a world-space offset.
    void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(glm::vec3 localDegrees) { SetLocalRotation(localRotation_ * FromEuler(localDegrees)); }

    glm::mat4 localToWorld() const { return World().matrix; }
    glm::vec3 TransformPoint(glm::vec3 local) const {
        return glm::vec3(World().matrix * glm::vec4(local, 1));
    }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // Grows whenever the world pose may have changed: a write here or above, or a new parent.
    // Lets systems spot objects moved by game code without comparing poses.
    std::uint32_t version() const { return version_; }
    // Grows when this object or one above it gets a new parent.
    std::uint32_t lineage() const { return lineage_; }
    // Grows on every write of this transform's own local pose (not when a parent moves).
    std::uint32_t localVersion() const { return localVersion_; }

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat rotation);  // each angle in [0, 360)

private:
    friend class GameObject;

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const WorldPose& World() const {
        if (dirty_) Refresh();
        return world_;
    }
    void Refresh() const;
    void Written() {
        ++localVersion_;
        Moved();
    }
    // This transform and every one below it: world poses to be worked out again.
    void Moved();
    void ParentChanged();  // called by GameObject after the parent link changed
    void Reset();          // identity, for an object whose storage is used again

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldPose world_;
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable bool dirty_ = false;
    mutable bool inverseDirty_ = false;
    std::uint32_t version_ = 0;
    std::uint32_t lineage_ = 0;
    std::uint32_t localVersion_ = 0;
};

}  // namespace platform
