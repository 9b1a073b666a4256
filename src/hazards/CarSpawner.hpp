#pragma once
#include <cstdint>
#include <vector>

#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class ObjPooler;
class Trigger;

// A car lane: from the moment it exists, sends a car from the shared car pool along its own
// forward direction after every pause of `min_sec` to `max_sec` - 1 whole seconds, all at one
// speed drawn for this spawner; hands back every body that leaves its despawn zone. Owned by its
// object; the cars belong to the car pool.
class CarSpawner : public platform::Component {
public:
    std::vector<const platform::Prefab*> car_prefabs;
    std::int32_t min_sec = 2;  // shortest pause, whole seconds
    std::int32_t max_sec = 8;  // exclusive upper bound of the pause, whole seconds
    platform::Ref<Trigger> destroy_trig;

    void OnDestroyTrigger(TrigStatus s, platform::GameObject& obj);
    void SpawnCar();
    platform::Routine myTimer();

    std::int32_t carSpeed() const { return car_speed; }
    ObjPooler* carPool() const { return pooler.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    platform::Ref<ObjPooler> pooler;  // found on the game's car_pooler before the first frame
    std::int32_t car_speed = 0;       // units per second, 6 to 9
};

}  // namespace game
