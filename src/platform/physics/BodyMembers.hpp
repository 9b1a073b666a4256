#pragma once
// Internal to the physics module.
#include <vector>

#include "platform/physics/BulletScene.hpp"
#include "platform/physics/PhysicsProxies.hpp"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace platform::physics_detail {

// Which body each collider belongs to: the nearest enabled Rigidbody on its object or above
// it. A body's members make up its compound shape, so a member that leaves takes the body out
// of the world first (the compound points at the member's shape) and marks it for a rebuild.
// Also tells which bodies sit under another body, whose poses are written parents first.
// Holds nothing of its own; the records belong to their components.
class BodyMembers {
public:
    explicit BodyMembers(BulletScene& bullet) : bullet_(bullet) {}

    static BodyProxy* FindOwner(const Collider& collider);
    // Moves the collider to owner (none for a collider of its own), out of its old body first.
    void Join(ColliderProxy& proxy, BodyProxy* owner);
    void Leave(ColliderProxy& proxy);
    // A body that goes lets its members go; its compound keeps no member's shape while the
    // record waits to be used again.
    static void Release(BodyProxy& body);
    static void MarkNested(const std::vector<BodyProxy*>& bodies);

private:
    static BodyProxy* BodyOn(const GameObject& object);  // an enabled body's record, if any

    BulletScene& bullet_;
};

}  // namespace platform::physics_detail
