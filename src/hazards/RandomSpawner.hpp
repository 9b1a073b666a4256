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

// Falling debris: three independent routines drop a spinning piece from their spawn point every
// 1.2 to 3.0 s; a piece its zone reports is removed 1 s later. Owned by its object; the debris
// stands at the top level of the scene and only this spawner's `destroy` removes it.
class RandomSpawner : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> spawnpoints;  // the first three are used
    std::vector<const platform::Prefab*> prefab;                   // only the first is used
    platform::Ref<Trigger> trigger1;

    static constexpr float kMinDelay = 1.2f;  // seconds
    static constexpr float kMaxDelay = 3.0f;  // seconds

    void OnTriggerTripped(TrigStatus status, platform::GameObject& obj);
    void spawn(platform::GameObject& t);
    platform::Routine random_spawn1();
    platform::Routine random_spawn2();
    platform::Routine random_spawn3();
    platform::Routine destroy(platform::Ref<platform::GameObject> obj);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    platform::Routine SpawnForever(std::size_t point);
};

}  // namespace game
