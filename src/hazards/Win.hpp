#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class ParticleEffect;
}

namespace game {

class Trigger;

// The finish line's celebration: four effects whenever a body that is not "enemy" enters or
// leaves the finish zone. Changes no state. Owned by the finish copy.
class Win : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;
    platform::Ref<platform::ParticleEffect> win;
    platform::Ref<platform::ParticleEffect> win2;
    platform::Ref<platform::ParticleEffect> win3;
    platform::Ref<platform::ParticleEffect> win4;

    void OntriggerTripped(TrigStatus s, platform::GameObject& obj);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
