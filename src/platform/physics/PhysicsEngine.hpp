#pragma once
// Internal to the physics module: the world behind PhysicsWorld.
#include <memory>
#include <vector>

#include "platform/physics/BulletScene.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/ShapeCache.hpp"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::physics_detail {

// Keeps Bullet in step with the scene: lists every enabled collider and body, pushes what game
// code changed (poses, shapes, flags, layers, velocities) into Bullet, steps it, writes dynamic
// poses back and reports contacts. Changes are found through the transforms' versions, so a
// collider that did not move costs a comparison. Owned by PhysicsWorld; the records it lists
// belong to their components.
class PhysicsEngine {
public:
    PhysicsEngine();
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // The collider's flag, geometry, layers or material changed: the next sync, even before a
    // query, looks at it.
    void Changed(ColliderProxy& proxy);
    // A collider or body that goes hands its record back, Bullet object and all, for the next one.
    void Keep(std::unique_ptr<ColliderProxy> record);
    void Keep(std::unique_ptr<BodyProxy> record);

    // Brings Bullet up to date with the scene without stepping. Before a query, `full` false
    // skips looking for moved static colliders (they are picked up at the next step).
    void Sync(bool full = true);
    // Before a query: new and changed colliders always, bodies moved by game code once per frame
    // and step (particles and look-ahead queries come by the hundred).
    void SyncForQuery();
    void Step(float seconds);

    BulletScene& bullet() { return bullet_; }
    const ShapeCache& shapes() const { return shapes_; }
    void Bodies(std::vector<Rigidbody*>& out) const {
        out.clear();
        for (const auto& proxy : bodies_) out.push_back(proxy->rigidbody);
    }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    static bool IsSleeping(const Rigidbody& body);

private:
    BodyProxy* FindOwner(const Collider& collider) const;
    void ResolveOwner(ColliderProxy& proxy);
    void LeaveOwner(ColliderProxy& proxy);
    void RemoveOwnObject(ColliderProxy& proxy);

    void NoticeBodyMoves();
    static bool NeedsRefresh(const ColliderProxy& proxy);
    static bool NeedsRefresh(const BodyProxy& proxy);
    void RefreshCollider(ColliderProxy& proxy);
    void TakeSettings(ColliderProxy& proxy);
    void RebuildShape(ColliderProxy& proxy, glm::vec3 scale);
    void PlaceCollider(ColliderProxy& proxy);
    void RefreshBody(BodyProxy& proxy);
    void PlaceTriggers(BodyProxy& proxy);
    void SleepStatics();
    void PullBodies();
    void FindNestedBodies();

    BulletScene bullet_;
    ShapeCache shapes_;
    ContactTracker tracker_;
    TriggerOverlaps triggers_{tracker_};
    std::vector<ColliderProxy*> colliders_;  // registered
    std::vector<BodyProxy*> bodies_;         // registered
    std::vector<ContactEvent> events_;
    std::vector<ColliderProxy*> changed_;       // to look at even when a sync skips moves
    std::vector<ColliderProxy*> awakeStatics_;  // static objects woken for one step
    std::vector<Collider*> below_;              // scratch: colliders under a new body
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders_;
    std::vector<std::unique_ptr<BodyProxy>> spareBodies_;
    struct Pull {
        BodyProxy* proxy;
        RigidPose pose;  // the body object's world pose from Bullet
        int depth;       // parents above its object
    };
    std::vector<Pull> pulls_;
    long steps_ = 0;
    long queriedFrame_ = -1;  // frame and step of the last query's sync
    long queriedStep_ = -1;
    bool bodyAdded_ = false;
    bool bodiesRearranged_ = true;  // a body came, went or moved to another parent
    std::uint32_t nextSerial_ = 0;
};

}  // namespace platform::physics_detail
