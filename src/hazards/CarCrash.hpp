#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class Trigger;

// Shoots a fresh hazardous car along world -x every 7 s, from the moment it exists. Each car
// stands at the top level of the scene and goes 4 s after it was made, or 2 s after it left the
// zone, whichever comes first. Owned by its object; the cars are owned by the scene.
class CarCrash : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;
    const platform::Prefab* car = nullptr;

    static constexpr float kPeriod = 7;     // seconds between cars
    static constexpr float kLifetime = 4;   // seconds a car lives at most
    static constexpr float kAfterExit = 2;  // seconds a car lives after leaving the zone
    static constexpr float kSpeed = 20;     // units per second along world -x

    void OnTriggerTripped(TrigStatus s, platform::GameObject& obj);
    void spawn();
    platform::Routine continouseSpawn();
    platform::Routine wait(platform::Ref<platform::GameObject> obj);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
};

}  // namespace game
