#pragma once
#include <glm/glm.hpp>

#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class ParticleEffect;
}

namespace game {

class Trigger;

// A hammer on a physics body: thrown up once after the street is built, thrown up again (with an
// explosion) when a hazardous body enters the first zone, and down and back when one enters the
// second; each throw follows a random 0.2 to 1.5 s delay. Owned by its object.
class Hammer : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;
    platform::Ref<Trigger> trigger2;
    platform::Ref<platform::ParticleEffect> explosion;

    static constexpr glm::vec3 kThrowUp{0, 25, 0};       // units per second
    static constexpr glm::vec3 kThrowBack{0, -10, -10};  // units per second

    void OntriggerTripped(TrigStatus s, platform::GameObject& obj);
    void OntriggerTripped1(TrigStatus s, platform::GameObject& obj);
    // Sets the body's velocity after the delay; applies no force despite the name.
    platform::Routine AddForce(glm::vec3 force);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
};

}  // namespace game
