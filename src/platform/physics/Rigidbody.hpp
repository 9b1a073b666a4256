#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"

namespace platform {

class PhysicsWorld;
namespace physics_detail {
class PhysicsEngine;
class BodyMembers;
struct BodyProxy;
}  // namespace physics_detail

// Makes its object a moving body: the colliders on it and on descendants without a body of their
// own form one compound body. Dynamic bodies move under gravity, velocity and contacts, and their
// transforms are written back after every step; writing a dynamic body's position or rotation
// teleports it (its velocity stays). Kinematic bodies follow their transforms and push dynamic
// ones. Disabled, it leaves its colliders to the next body above, or static where they stand.
// Settings take hold at the next physics step. Owned by its GameObject.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);  // at least 0.001; not a number gives 1

    // World units per second. A kinematic body reports the speed of its last move and ignores
    // writes (move its transform instead).
    glm::vec3 velocity() const { return velocity_; }
    void SetVelocity(glm::vec3 velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(glm::vec3 radiansPerSecond);

    bool isKinematic() const { return kinematic_; }
    // Turning kinematic stops the body (velocities become zero).
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Swept collision: a body that moves further in one step than about half its smallest size
    // is stopped where its path first meets a collider instead of passing through thin ones.
    // Off by default: it costs a sweep for every such step; turn it on for small, fast bodies.
    bool sweptCollision() const { return sweptCollision_; }
    void SetSweptCollision(bool on);

    // Share of the speed (and of the spin) lost per second, 0 to 1.
    float linearDamping() const { return linearDamping_; }
    float angularDamping() const { return angularDamping_; }
    void SetDamping(float linear, float angular);

    // True while the simulation has put the body to rest; any write wakes it.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsEngine;
    friend class physics_detail::BodyMembers;

    void SettingsChanged() { ++settingsVersion_; }

    float mass_ = 1.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool kinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool sweptCollision_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool velocityWritten_ = false;         // game wrote velocity since the last step
    bool angularVelocityWritten_ = false;  // game wrote angular velocity since the last step
    std::uint32_t settingsVersion_ = 0;
    PhysicsWorld* world_ = nullptr;               // set while registered
    physics_detail::BodyProxy* proxy_ = nullptr;  // set while registered: the world's record
    // The record itself, kept while disabled so that a pooled body coming back reuses its Bullet
    // body instead of making one anew.
    std::unique_ptr<physics_detail::BodyProxy> record_;
};

}  // namespace platform
