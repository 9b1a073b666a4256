/*
 * Setters here only store a value and put the collider's record on the engine's list of changes;
 * Bullet learns of it at the next sync, where the engine compares kind and version counters to see
 * what to refresh. proxy_ is set only between OnEnable and OnDisable, so a disabled collider just
 * keeps its new values until it registers again.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsEngine.hpp"
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {

Collider::Collider() = default;

// Disabled before it goes, so its record is out of the world by now.
Collider::~Collider() {
    if (record_ && record_->home) record_->home->Keep(std::move(record_));
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            // A disabled body is passed over and the search goes on upwards.
            auto* rb = ComponentAs<Rigidbody>(component.get());
            if (rb && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (proxy_) world_->engine_->Changed(*proxy_);
}

void Collider::SetLayers(std::uint32_t layer, std::uint32_t mask) {
    if (layer == layer_ && mask == mask_) return;
    layer_ = layer;
    mask_ = mask;
    ++settingsVersion_;
    if (proxy_) world_->engine_->Changed(*proxy_);
}

void Collider::SetMaterial(PhysicsMaterial material) {
    // Finiteness is tested first because std::max and std::clamp would let a NaN through, and a
    // NaN never equals itself in the comparison below. Friction has no upper limit; a restitution
    // of 1.7 becomes 1.
    material.friction = std::isfinite(material.friction) ? std::max(material.friction, 0.0f)
                                                         : DefaultPhysicsMaterial().friction;
    material.restitution =
        std::isfinite(material.restitution) ? std::clamp(material.restitution, 0.0f, 1.0f) : 0.0f;
    if (material == material_) return;
    material_ = material;
    ++settingsVersion_;
    if (proxy_) world_->engine_->Changed(*proxy_);
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    if (proxy_) world_->engine_->Changed(*proxy_);
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Of(scene());
    world_->engine_->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->engine_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace platform
