#pragma once
// Internal to the physics module: which pairs of Bullet objects may touch at all.
#include <btBulletDynamicsCommon.h>

namespace platform::physics_detail {

// Decides, per pair of Bullet objects, whether they take part in contacts at all: only when one
// side's mask holds a layer of the other, never two parts of one body, never two static
// colliders, triggers with anything else, and solids only when one side is a dynamic body. Decisions are
// cached by Bullet per pair, so an object whose kind changes is removed and added again.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace platform::physics_detail
