#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"

namespace game {

// A zone: turns the physics notifications of its trigger volume into TriggerTripped, naming the
// object that carries the other body's collider. Filters nothing and keeps no reference to the
// reported objects. Owned by its object (a zone of a building block or of the finish).
class Trigger : public platform::Component {
public:
    // Listeners add themselves when enabled and remove themselves when disabled; the list starts
    // with the shared empty handler.
    platform::Event<TrigStatus, platform::GameObject&> TriggerTripped;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
