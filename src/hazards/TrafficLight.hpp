#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace game {

class Trigger;

// Releases traffic: a hazardous body leaving the zone has its parent's physics body sent along
// world +x at 10 units per second. Owned by its object.
class TrafficLight : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;

    static constexpr float kReleaseSpeed = 10;  // units per second along world +x

    void OntriggerTripped(TrigStatus s, platform::GameObject& obj);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
