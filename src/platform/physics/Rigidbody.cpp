/*
 * Holds the game-side state of a body and leaves the Bullet work to the engine. Setters for mass,
 * damping, flags and constraints store the value and raise a version number, while velocity writes
 * raise their own flags. Enabling registers the body with its scene's physics world and disabling
 * unregisters it, so values set while disabled simply wait in the fields.
 */
#include "platform/physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsEngine.hpp"
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {
namespace {

// A NaN would spread through Bullet's solver to every body it touches.
bool Usable(const Rigidbody& body, glm::vec3 v, const char* what) {
    if (physics_detail::IsFinite(v)) return true;
    Log::Warning("Rigidbody on \"" + body.gameObject().name() + "\": " + what + " is not a number; ignored");
    return false;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Disabled before it goes, so its record is out of the world by now.
Rigidbody::~Rigidbody() {
    // A record without a home engine is not handed back; it is freed with this object.
    if (record_ && record_->home) record_->home->Keep(std::move(record_));
}

void Rigidbody::SetSweptCollision(bool on) {
    if (sweptCollision_ == on) return;
    sweptCollision_ = on;
    SettingsChanged();
}

void Rigidbody::SetDamping(float linear, float angular) {
    auto share = [](float v, float fallback) {
        // The finite test must come first, since std::clamp would let a NaN through.
        // SetDamping(1.5, NaN) gives linear 1 and keeps the old angular value.
        return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
    };
    linearDamping_ = share(linear, linearDamping_);
    angularDamping_ = share(angular, angularDamping_);
    SettingsChanged();
}

void Rigidbody::SetMass(float kilograms) {
    // Zero and negative masses become 0.001; infinity, like NaN, gives 1.
    mass_ = std::isfinite(kilograms) ? std::max(kilograms, 0.001f) : 1.0f;
    SettingsChanged();
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    // Kinematic is tested first, so a write to such a body is dropped without a warning.
    if (kinematic_ || !Usable(*this, velocity, "velocity")) return;
    velocity_ = velocity;
    velocityWritten_ = true;
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    if (kinematic_ || !Usable(*this, radiansPerSecond, "angular velocity")) return;
    angularVelocity_ = radiansPerSecond;
    angularVelocityWritten_ = true;
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Written directly, because SetVelocity ignores writes once kinematic_ is set.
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
    // world_ is null unless OnEnable ran, so a second call does nothing.
    if (world_) world_->engine_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace platform
