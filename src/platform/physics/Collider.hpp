#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsMaterial.hpp"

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
//
// Layers: a collider sits on the layers set in `layer` and looks for those set in `mask`; two
// colliders meet (touch, or report an overlap) when either one's mask holds a layer of the
// other. The solid colliders of one body meet the world together, with all their layers and
// masks. Queries see every layer.
class Collider : public Component {
public:
    static constexpr std::uint32_t kDefaultLayer = 1u;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    // May change at run time: overlaps of the old kind end (a trigger reports its exits) and the
    // new kind begins at the next step.
    void SetTrigger(bool trigger);
    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    std::uint32_t layer() const { return layer_; }
    std::uint32_t mask() const { return mask_; }
    // Pairs that stop meeting end at the next step (a trigger reports its exits); new ones begin.
    void SetLayers(std::uint32_t layer, std::uint32_t mask);

    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(PhysicsMaterial material);  // values out of range are clamped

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
    std::uint32_t layer_ = kDefaultLayer;
    std::uint32_t mask_ = kAllLayers;
    PhysicsMaterial material_;
    std::uint32_t settingsVersion_ = 0;               // grows when layers or material change
    PhysicsWorld* world_ = nullptr;                   // set while registered
    physics_detail::ColliderProxy* proxy_ = nullptr;  // set while registered: the world's record
    // The record itself, kept while disabled so that a pooled object coming back reuses its shape
    // and Bullet object instead of making them anew.
    std::unique_ptr<physics_detail::ColliderProxy> record_;
};

}  // namespace platform
