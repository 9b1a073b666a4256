#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.hpp"

namespace platform {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
class ContactDelivery;
class PhysicsEngine;
struct ColliderProxy;
}  // namespace physics_detail

// A physics volume on a GameObject, which owns it. Solid colliders stop bodies and report
// collisions; triggers only report overlaps. A collider takes part in the physics world while it
// is active and enabled: it belongs to the nearest Rigidbody on its object or above (one compound
// body), or, with none, is static and follows its transform. Changes take hold at the next
// physics step.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    // May change at run time: overlaps of the old kind end (a trigger reports its exits) and the
    // new kind begins at the next step.
    void SetTrigger(bool trigger);
    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Subclasses call this whenever their geometry changes.
    void ShapeChanged();

private:
    friend class physics_detail::PhysicsEngine;
    friend class physics_detail::ContactDelivery;

    bool trigger_ = false;
    std::uint32_t shapeVersion_ = 0;
    PhysicsWorld* world_ = nullptr;                   // set while registered
    physics_detail::ColliderProxy* proxy_ = nullptr;  // set while registered: the world's record
    // The record itself, kept while disabled so that a pooled object coming back reuses its shape
    // and Bullet object instead of making them anew.
    std::unique_ptr<physics_detail::ColliderProxy> record_;
};

}  // namespace platform
