#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace game {

// Recycles moving traffic: hands out an idle object when it has one, otherwise makes a copy of
// one of the caller's templates; takes objects back deactivated. Never destroys anything and has
// no upper size. Owned by its object; every pooled object is a child of that object's "use" or
// "pool" container and shares its fate.
class ObjPooler : public platform::Component {
public:
    std::int32_t poolAmount = 0;                             // idle objects on `pool`
    std::vector<platform::Ref<platform::GameObject>> pool;   // stack: last handed back, first out
    std::vector<platform::Ref<platform::GameObject>> inUse;  // handed out, most recent first
    platform::Ref<platform::GameObject> inuse_parent;        // "use"
    platform::Ref<platform::GameObject> pool_parent;         // "pool"

    // An inactive object under "use"; a recycled one whatever its template, else a new copy of
    // a template drawn at random (logged "OBJ<name>"). Null only for an empty template list.
    platform::GameObject* GetObj(const std::vector<const platform::Prefab*>& templates);
    // Takes back an object this pool has handed out; anything else (already idle, another
    // pool's, a part of a pooled object) is ignored.
    void DestoryObj(platform::GameObject& obj);
    // GetObj, then active at t's world position with t's local rotation.
    platform::GameObject* SpawnRegular(platform::GameObject& t,
                                       const std::vector<const platform::Prefab*>& templates);

    bool IsHandedOut(const platform::GameObject& obj) const;

    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void MakeContainers();
    platform::GameObject* PopIdle();
};

}  // namespace game
