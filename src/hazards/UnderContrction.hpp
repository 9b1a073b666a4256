#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace game {

class Trigger;

// A construction site: a hazardous body leaving its zone is sent along world +x at 5 to 9 units
// per second (its whole velocity replaced). Owned by its object.
class UnderContrction : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;

    void OnTriggerTripped(TrigStatus s, platform::GameObject& obj);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
