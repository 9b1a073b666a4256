#pragma once
// Internal to the physics module: the Bullet world.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PairFilter.hpp"

namespace platform::physics_detail {

// Owns Bullet's world and its parts; objects added to it stay owned by their proxies.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }

    void Add(btRigidBody& body);
    void Add(btCollisionObject& object);
    // Bodies too. Resting bodies around a solid that goes are woken, so they do not float.
    void Remove(btCollisionObject& object);
    // Wakes the dynamic bodies whose bounds touch the object's.
    void WakeAround(const btCollisionObject& object);
    void Step(float seconds);

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter filter_;
};

}  // namespace platform::physics_detail
