#pragma once
// Internal to the physics module: the Bullet world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/physics/PairFilter.hpp"
#include "platform/physics/TriggerOverlaps.hpp"

namespace platform::physics_detail {

// The layers an object sits on and looks for (see Collider).
struct LayerFilter {
    std::uint32_t layer;
    std::uint32_t mask;
};

// Bullet's world, whose bounds pass touches only the bodies the solver moves: static colliders
// and triggers are placed, bounds and all, by the engine when they move, kinematic bodies when
// game code moves them.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

// Bullet's dispatcher, with pairs that hold a trigger sent to the step's trigger overlaps
// instead of the narrow phase: no contact points, no manifold.
class SceneDispatcher final : public btCollisionDispatcher {
public:
    explicit SceneDispatcher(btCollisionConfiguration* configuration);
    void SendTriggersTo(TriggerOverlaps* triggers) { triggers_ = triggers; }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    TriggerOverlaps* triggers_ = nullptr;
};

// Sends Bullet's allocations to the engine's block pool, so pairs, manifolds and broadphase
// nodes that come and go every step ask the system heap for nothing once warm. Set up by the
// first world, before Bullet has allocated anything, and kept for the process.
struct BulletHeap {
    BulletHeap();
};

// Owns Bullet's world and its parts; objects added to it stay owned by their proxies.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    SceneDispatcher& dispatcher() { return dispatcher_; }

    void Add(btRigidBody& body, LayerFilter filter);
    void Add(btCollisionObject& object, LayerFilter filter);
    // Bodies too. Resting bodies around a solid that goes are woken, so they do not float.
    void Remove(btCollisionObject& object);
    // Wakes the dynamic bodies whose bounds touch the object's.
    void WakeAround(const btCollisionObject& object);
    void Step(float seconds);

private:
    BulletHeap heap_;  // first: before any part of the world allocates
    btDefaultCollisionConfiguration configuration_;
    SceneDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    SteppedWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter filter_;
};

}  // namespace platform::physics_detail
