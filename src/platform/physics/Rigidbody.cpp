#include "platform/physics/Rigidbody.hpp"

#include <algorithm>

#include "platform/physics/PhysicsEngine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

void Rigidbody::SetMass(float kilograms) {
    mass_ = std::max(kilograms, 0.001f);
    SettingsChanged();
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (kinematic_) return;
    velocity_ = velocity;
    velocityWritten_ = true;
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    if (kinematic_) return;
    angularVelocity_ = radiansPerSecond;
    angularVelocityWritten_ = true;
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    SettingsChanged();
}

bool Rigidbody::IsSleeping() const { return physics_detail::PhysicsEngine::IsSleeping(*this); }

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Of(scene());
    world_->engine_->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->engine_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace platform
