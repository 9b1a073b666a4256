#pragma once
// Internal to the physics module: the trigger pairs of one step.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/PhysicsProxies.hpp"

namespace platform::physics_detail {

class ContactTracker;

// Bullet's dispatcher hands it every broad-phase pair that holds a trigger, in place of the
// contact points it would make for a solid pair: a trigger only needs to know whether it
// overlaps. Collects, for the step under way, the collider pairs that touch; the tracker reads
// them after the step. Holds proxy pointers for the length of one step.
class TriggerOverlaps {
public:
    struct Touch {
        ColliderProxy* first;
        ColliderProxy* second;
    };

    explicit TriggerOverlaps(const ContactTracker& tracker) : tracker_(tracker) {}

    // `awake` false: neither object moves, so every pair of their colliders stays as it was.
    void Visit(const btCollisionObject& a, const btCollisionObject& b, bool awake);
    const std::vector<Touch>& touches() const { return touches_; }
    void Clear() { touches_.clear(); }

    // Whether a broad-phase pair of these objects goes to Visit.
    static bool HasTrigger(const btCollisionObject& object);

private:
    // One collider of an object: its own shape, or a child of a body's compound.
    struct Part {
        ColliderProxy* proxy;
        const btConvexShape* shape;
        btTransform pose;
    };
    void Parts(const btCollisionObject& object, std::vector<Part>& out) const;

    const ContactTracker& tracker_;
    std::vector<Touch> touches_;
    std::vector<Part> first_, second_;  // scratch
};

}  // namespace platform::physics_detail
