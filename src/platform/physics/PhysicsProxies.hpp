#pragma once
// Internal to the physics module: the world's records of colliders and bodies.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/BlockPool.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsMaterial.hpp"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::physics_detail {

struct BodyProxy;
class PhysicsEngine;

// What a Bullet collision object stands for (its user index); its user pointer is the proxy.
enum class ProxyKind : int { None = 0, Body = 1, Collider = 2 };

// The world's record of a collider. Owned by its collider (kept while it is disabled, so that it
// comes back with its shape and Bullet object) and handed back to its engine when the collider
// goes, for the next collider; listed by the PhysicsEngine from the collider's OnEnable to its
// OnDisable. Bullet objects point back at it through their user pointers.
struct ColliderProxy {
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) { BlockPool::Free(block, bytes); }

    PhysicsEngine* home = nullptr;  // the engine it returns to
    Collider* collider = nullptr;
    std::uint32_t serial = 0;    // registration order: the stable order of notifications
    std::size_t index = 0;       // place in the engine's list
    BodyProxy* owner = nullptr;  // null: a static collider
    bool needsOwner = true;      // owner to be looked up at the next sync
    bool forceRefresh = true;    // pose and shape to be recomputed at the next sync
    bool listed = false;         // in the engine's list of colliders to look at before a query

    // As built into the world:
    bool trigger = false;
    bool shapeBuilt = false;  // a shape was made (or tried) at least once
    std::uint32_t shapeVersion = 0;
    std::uint32_t settingsVersion = 0;  // layers and material
    std::uint32_t layer = 0;
    std::uint32_t mask = 0;
    PhysicsMaterial material;
    glm::vec3 scale{1.0f};
    glm::vec3 shapeCenter{0.0f};  // centre of the shape's bounds in its frame
    float volume = 0.0f;
    RigidPose offset;                           // shape frame in the owner object's frame (world when static)
    std::uint32_t version = 0;                  // the transform's version as last seen
    std::uint32_t lineage = 0;                  // the transform's lineage as last seen
    std::uint64_t path = 0;                     // below its body: the poses between the two, as last seen
    std::shared_ptr<btCollisionShape> shape;    // null: no geometry (a mesh without points)
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
    btScalar breaking = 0;                      // how far apart its own object's contacts hold, in units
    bool staticAwake = false;                   // a static object woken for one step after a move
};

// The world's record of a Rigidbody and the Bullet body made from its solid colliders. Owned by
// its Rigidbody (kept while it is disabled, Bullet body and all) and handed back to its engine
// when the Rigidbody goes, for the next one, which keeps only its storage (see Renew); listed by
// the PhysicsEngine from the Rigidbody's OnEnable to its OnDisable.
struct BodyProxy {
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) { BlockPool::Free(block, bytes); }

    // Everything as in a new record but the storage: the Bullet body (made again in place at the
    // next sync), the compound (emptied) and the lists (emptied, their capacity kept).
    void Renew();

    PhysicsEngine* home = nullptr;  // the engine it returns to
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;
    std::vector<ColliderProxy*> members;  // solid and trigger colliders that belong to it
    bool dirty = true;                    // to be rebuilt at the next sync
    bool moved = false;                   // game code moved it since the last sync
    bool triggersMoved = false;           // its triggers to be placed at the next sync
    bool underBody = false;               // another body's object is above its own
    std::uint32_t lineage = 0;            // the transform's lineage as last seen

    // As built into the world:
    std::uint32_t settingsVersion = 0;
    bool kinematic = false;
    bool hasSolid = false;
    bool hasTriggers = false;
    glm::vec3 centerOfMass{0.0f};  // in the body object's frame
    std::uint32_t version = 0;     // the transform's version as last written or seen
    glm::vec3 preStepVelocity{0.0f};
    bool refreshed = false;  // the sync before this step looked at it
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> solids;        // the compound's children, in order
    ColliderProxy* direct = nullptr;           // the one solid member, used as the shape itself (faster)
    std::unique_ptr<btEmptyShape> emptyShape;  // stands in while it has no solid collider
    std::unique_ptr<btRigidBody> body;
    btScalar breaking = 0;  // how far apart its body's contacts hold, in units
};

inline void BodyProxy::Renew() {
    BodyProxy kept;
    kept.home = home;
    kept.body = std::move(body);
    kept.compound = std::move(compound);
    kept.emptyShape = std::move(emptyShape);
    kept.members = std::move(members);
    kept.solids = std::move(solids);
    kept.members.clear();
    kept.solids.clear();
    *this = std::move(kept);
}

// How far apart two shapes may drift before a contact point of theirs breaks, as Bullet gives it
// to each pair: the smaller of the two shapes' own distances.
inline btScalar BreakingDistance(const btCollisionShape& shape) {
    return shape.getContactBreakingThreshold(gContactBreakingThreshold);
}

// The collider behind one side of a contact or hit: a collider's own object, or a child of a
// body's compound shape.
inline ColliderProxy* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (static_cast<ProxyKind>(object->getUserIndex())) {
        case ProxyKind::Collider:
            return static_cast<ColliderProxy*>(object->getUserPointer());
        case ProxyKind::Body: {
            const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
            if (!body->compound || !body->hasSolid) return nullptr;
            if (body->direct) return body->direct;
            const int count = static_cast<int>(body->solids.size());
            if (childIndex < 0 && count == 1) childIndex = 0;
            if (childIndex < 0 || childIndex >= count) return nullptr;
            return body->solids[static_cast<std::size_t>(childIndex)];
        }
        case ProxyKind::None:
            break;
    }
    return nullptr;
}

}  // namespace platform::physics_detail
