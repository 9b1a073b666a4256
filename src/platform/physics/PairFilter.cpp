/*
 * Reduces each Bullet object to a Side and judges the pair from the two sides and their layers.
 * The user index says which proxy type the user pointer holds, so the two must agree. Owner,
 * trigger and kinematic state are read when Bullet asks, so they must be current before an object
 * is added.
 */
#include "platform/physics/PairFilter.hpp"

#include "platform/physics/PhysicsProxies.hpp"

namespace platform::physics_detail {
namespace {

struct Side {
    bool valid = false;
    const BodyProxy* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

Side Describe(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object) return {};
    switch (static_cast<ProxyKind>(object->getUserIndex())) {
        case ProxyKind::Body: {
            const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
            // A body with no solid collider is not valid and meets nothing; its triggers have
            // objects of their own.
            return {body->hasSolid, body, false, !body->kinematic};
        }
        case ProxyKind::Collider: {
            const auto* collider = static_cast<const ColliderProxy*>(object->getUserPointer());
            const BodyProxy* owner = collider->owner;
            return {true, owner, collider->trigger, owner && !owner->kinematic};
        }
        case ProxyKind::None:
            break;
    }
    return {};
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Either side may look for the other's layers.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const Side first = Describe(a), second = Describe(b);
    if (!first.valid || !second.valid) return false;
    if (!first.body && !second.body) return false;
    // Two null bodies were turned away above, so equal pointers here mean one shared body.
    if (first.body == second.body) return false;
    if (first.trigger || second.trigger) return true;
    // Two kinematic bodies, or a kinematic and a static one, give false.
    return first.dynamic || second.dynamic;
}

}  // namespace platform::physics_detail
