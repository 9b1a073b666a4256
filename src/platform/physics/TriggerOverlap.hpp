#pragma once
// Internal to the physics module: whether a trigger's shape overlaps another, without the
// contact points a solid pair needs.
#include <btBulletDynamicsCommon.h>

namespace platform::physics_detail {

// Two convex shapes at their world poses. A pair comes into touch by the narrow phase's own
// rule (boxes as soon as they overlap or touch, other convex shapes within `threshold` of each
// other, margins included) and, once touching, stays so until they are more than `threshold`
// apart, as a contact point outlives a small separation.
class TriggerOverlap {
public:
    static bool Touching(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB, btScalar threshold, bool wasTouching);

private:
    static bool BoxesTouching(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                              const btTransform& poseB, btScalar threshold, bool wasTouching);
    static bool ConvexTouching(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                               const btTransform& poseB, btScalar threshold, bool wasTouching);
};

}  // namespace platform::physics_detail
