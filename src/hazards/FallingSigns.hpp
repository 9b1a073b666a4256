#pragma once
#include <vector>

#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class Trigger;

// Drops a sign from `spawnPos`; each sign its zone reports is removed 3 s later and followed by
// a new one 1 s after that. A sign is replaced once however often the zone reports it (bouncing
// out and in again), so no physics accident can make signs multiply. Owned by its object; the
// signs stand at the top level of the scene and only this hazard's routine removes them.
class FallingSigns : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;               // where a fallen sign comes to rest
    platform::Ref<platform::GameObject> spawnPos;  // pose of every new sign
    std::vector<const platform::Prefab*> Prefabs;  // sign templates, no body of their own

    static constexpr float kRemoveAfter = 3;  // seconds from the report to the removal
    static constexpr float kNextAfter = 1;    // seconds from the removal to the next sign

    void OnTriggerTripped(TrigStatus status, platform::GameObject& obj);
    void spawn();
    platform::Routine _start(platform::Ref<platform::GameObject> obj);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    bool AlreadyGoing(platform::GameObject& sign);

    std::vector<platform::Ref<platform::GameObject>> going_;  // reported signs not yet removed
};

}  // namespace game
