#pragma once
#include <cstdint>
#include <vector>

#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class ObjPooler;
class Trigger;

// Crossing traffic: once the player walks into the arming zone, sends pooled objects across the
// street at 7 units per second along +x, one at once and one after every pause of 0 to 4 s;
// hands back whatever else leaves the despawn zone. Owned by its object (a block of the street);
// its timers end with it.
class Spawner : public platform::Component {
public:
    std::vector<const platform::Prefab*> prefabs;  // what to send
    platform::Ref<Trigger> trigger;                // arming zone
    platform::Ref<Trigger> trigger2;               // despawn zone
    platform::Ref<ObjPooler> pooler;
    platform::Event<> TriggerTripped;  // kept with the data; nothing raises it
    std::int32_t i = 0;                // drawn before the first frame; nothing reads it

    static constexpr float kCrossingSpeed = 7;  // units per second along world +x

    void OnTriggerTripped(TrigStatus s, platform::GameObject& obj);
    void OnTriggerTripped2(TrigStatus s, platform::GameObject& obj);
    void Spawn();
    platform::Routine myTimer();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
};

}  // namespace game
