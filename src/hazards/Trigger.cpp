/*
 * Passes both physics callbacks on through one event, so listeners tell entry from exit by status
 * alone.
 */
#include "hazards/Trigger.hpp"

#include "platform/physics/Collider.hpp"

namespace game {

void Trigger::OnTriggerEnter(platform::Collider& other) {
    TriggerTripped.Raise(TrigStatus::enter, other.gameObject());
}

void Trigger::OnTriggerExit(platform::Collider& other) {
    TriggerTripped.Raise(TrigStatus::exit, other.gameObject());
}

}  // namespace game
