/*
 * Breaks both objects of a pair into convex parts, each tied to its collider's proxy, and tests
 * the parts of one against those of the other. Visit drives this: Parts fills two scratch lists,
 * Breaking gives the tolerance, the tracker tells whether the colliders touched before, and
 * TriggerOverlap decides whether they do now. Touches pile up over successive Visit calls until
 * Clear.
 */
#include "platform/physics/TriggerOverlaps.hpp"

#include <algorithm>

#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/TriggerOverlap.hpp"

namespace platform::physics_detail {
namespace {

btScalar Breaking(const btCollisionObject& object) {
    switch (static_cast<ProxyKind>(object.getUserIndex())) {
        case ProxyKind::Collider:
            return static_cast<const ColliderProxy*>(object.getUserPointer())->breaking;
        case ProxyKind::Body:
            return static_cast<const BodyProxy*>(object.getUserPointer())->breaking;
        case ProxyKind::None:
            break;
    }
    // No proxy here to hold a stored distance, so it is worked out from the shape.
    return BreakingDistance(*object.getCollisionShape());
}

}  // namespace

bool TriggerOverlaps::HasTrigger(const btCollisionObject& object) {
    // The user index tells what the user pointer points to, so it must be checked before the cast.
    if (static_cast<ProxyKind>(object.getUserIndex()) != ProxyKind::Collider) return false;
    return static_cast<const ColliderProxy*>(object.getUserPointer())->trigger;
}

void TriggerOverlaps::Parts(const btCollisionObject& object, std::vector<Part>& out) const {
    out.clear();
    switch (static_cast<ProxyKind>(object.getUserIndex())) {
        case ProxyKind::Collider: {
            auto* proxy = static_cast<ColliderProxy*>(object.getUserPointer());
            const btCollisionShape* shape = object.getCollisionShape();
            if (shape->isConvex())
                out.push_back({proxy, static_cast<const btConvexShape*>(shape), object.getWorldTransform()});
            break;
        }
        case ProxyKind::Body: {
            const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
            if (!body->hasSolid) break;
            const btCollisionShape* shape = object.getCollisionShape();
            // With a direct collider the shape is that collider's own, so the compound cast below
            // must not be reached.
            if (body->direct) {
                if (shape->isConvex())
                    out.push_back(
                        {body->direct, static_cast<const btConvexShape*>(shape), object.getWorldTransform()});
                break;
            }
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            // Child i belongs to solids[i]; the smaller count keeps both lookups in range, so 3
            // children and 2 solids give 2 parts.
            const int count = std::min(compound.getNumChildShapes(), static_cast<int>(body->solids.size()));
            for (int i = 0; i < count; ++i) {
                const btCollisionShape* child = compound.getChildShape(i);
                if (!child->isConvex()) continue;
                out.push_back({body->solids[static_cast<std::size_t>(i)],
                               static_cast<const btConvexShape*>(child),
                               object.getWorldTransform() * compound.getChildTransform(i)});
            }
            break;
        }
        case ProxyKind::None:
            break;
    }
}

void TriggerOverlaps::Visit(const btCollisionObject& a, const btCollisionObject& b, bool awake) {
    Parts(a, first_);
    Parts(b, second_);
    // The stricter object decides: 0.02 and 0.05 give 0.02.
    const btScalar threshold = std::min(Breaking(a), Breaking(b));
    for (const Part& x : first_) {
        for (const Part& y : second_) {
            // Colliders of one owner never touch each other; two null owners do not count as the
            // same.
            if (x.proxy == y.proxy || (x.proxy->owner && x.proxy->owner == y.proxy->owner)) continue;
            const bool was = tracker_.Touching(*x.proxy, *y.proxy);
            // A pair at rest is still added again if it touched, because the list holds all
            // current touches, not just changes.
            bool now = was;
            if (awake) now = TriggerOverlap::Touching(*x.shape, x.pose, *y.shape, y.pose, threshold, was);
            if (now) touches_.push_back({x.proxy, y.proxy});
        }
    }
}

}  // namespace platform::physics_detail
