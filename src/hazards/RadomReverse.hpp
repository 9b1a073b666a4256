#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class Trigger;

// A body that, a random 0 to 2 s after the player reaches its zone, backs across the street
// along world +x at 7 units per second for the rest of its life (its velocity reset every
// frame). Sits on an object with a physics body, which owns it.
class RadomReverse : public platform::Component {
public:
    platform::Ref<Trigger> trigger;

    static constexpr float kSpeed = 7;  // units per second along world +x

    void OnTriggerTripped(TrigStatus s, platform::GameObject& obj);
    platform::Routine Reverse(float t);

    bool reversing() const { return _reverse; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool _reverse = false;  // set once, never cleared
};

}  // namespace game
