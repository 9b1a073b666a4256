#pragma once
// Internal to the physics module: which collider pairs touch, and what changed since the
// previous step.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/ContactEvent.hpp"
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/TriggerOverlaps.hpp"

namespace platform::physics_detail {

// Reads Bullet's contact manifolds and the step's trigger overlaps after a step into a sorted
// set of touching collider pairs, compares it with the previous step's and appends enter, exit
// and collision events in a stable order. Holds proxy pointers only while they are registered
// (see Forget).
class ContactTracker {
public:
    void Collect(btCollisionDispatcher& dispatcher, const std::vector<TriggerOverlaps::Touch>& triggers);
    // Whether a trigger and another collider touched after the last step.
    bool Touching(const ColliderProxy& a, const ColliderProxy& b) const;
    // Appends this step's events: trigger exits, then trigger enters, then collision enters,
    // each ordered by the colliders' registration.
    void Compare(std::vector<ContactEvent>& out);
    // A collider left the world: its pairs end without a notification.
    void Forget(const ColliderProxy& proxy);

private:
    enum class Kind : std::uint8_t { Trigger, Collision };
    struct Pair {
        std::uint32_t a = 0, b = 0;  // serials, a < b
        Kind kind = Kind::Collision;
        ColliderProxy* first = nullptr;
        ColliderProxy* second = nullptr;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from second towards first
        bool operator<(const Pair& o) const {
            if (a != o.a) return a < o.a;
            if (b != o.b) return b < o.b;
            return kind < o.kind;
        }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b && kind == o.kind; }
    };

    void AddManifold(const btPersistentManifold& manifold);
    void AddPair(ColliderProxy* x, ColliderProxy* y, glm::vec3 point, glm::vec3 normalFromYToX);
    static ContactEvent MakeEvent(ContactEventType type, const Pair& pair);

    std::vector<Pair> current_;
    std::vector<Pair> active_;
    std::vector<ContactEvent> collisions_;
    std::vector<ContactEvent> enters_;
};

}  // namespace platform::physics_detail
