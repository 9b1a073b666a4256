#pragma once
// Internal to the physics module: the world's records of colliders and bodies.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BulletMath.hpp"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::physics_detail {

struct BodyProxy;

// What a Bullet collision object stands for (its user index); its user pointer is the proxy.
enum class ProxyKind : int { None = 0, Body = 1, Collider = 2 };

// One registered collider. Owned by the PhysicsEngine from the collider's OnEnable to its
// OnDisable; Bullet objects point back at it through their user pointers.
struct ColliderProxy {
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
    glm::vec3 scale{1.0f};
    glm::vec3 shapeCenter{0.0f};  // centre of the shape's bounds in its frame
    float volume = 0.0f;
    RigidPose offset;                           // shape frame in the owner object's frame (world when static)
    std::uint64_t stamp = 0;                    // transform chain as last seen
    std::unique_ptr<btCollisionShape> shape;    // null: no geometry (a mesh without points)
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
    bool staticAwake = false;                   // a static object woken for one step after a move
};

// One registered Rigidbody and the Bullet body made from its solid colliders. Owned by the
// PhysicsEngine from the Rigidbody's OnEnable to its OnDisable.
struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;
    std::vector<ColliderProxy*> members;  // solid and trigger colliders that belong to it
    bool dirty = true;                    // to be rebuilt at the next sync
    bool moved = false;                   // game code moved it since the last sync

    // As built into the world:
    std::uint32_t settingsVersion = 0;
    bool kinematic = false;
    bool hasSolid = false;
    glm::vec3 centerOfMass{0.0f};  // in the body object's frame
    std::uint64_t stamp = 0;       // transform chain as last written or seen
    glm::vec3 preStepVelocity{0.0f};
    std::unique_ptr<btCompoundShape> compound;
    ColliderProxy* direct = nullptr;           // the one solid member, used as the shape itself (faster)
    std::unique_ptr<btEmptyShape> emptyShape;  // stands in while it has no solid collider
    std::unique_ptr<btRigidBody> body;
};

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
            const btCompoundShape& compound = *body->compound;
            if (childIndex < 0 && compound.getNumChildShapes() == 1) childIndex = 0;
            if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
            return static_cast<ColliderProxy*>(compound.getChildShape(childIndex)->getUserPointer());
        }
        case ProxyKind::None:
            break;
    }
    return nullptr;
}

}  // namespace platform::physics_detail
