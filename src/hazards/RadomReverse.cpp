/*
 * Plays a sound and starts a waiting routine when the zone reports a "Player" object. When the
 * wait ends, the routine sets a flag, and from the next update on the body's velocity is written.
 * That flag is the only link between routine and update, so the body is left alone during the
 * wait.
 */
#include "hazards/RadomReverse.hpp"

#include "hazards/Trigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void RadomReverse::OnEnable() {
    if (trigger) trigger->TriggerTripped.Add(this, &RadomReverse::OnTriggerTripped);
}

void RadomReverse::OnDisable() {
    if (trigger) trigger->TriggerTripped.Remove(this, &RadomReverse::OnTriggerTripped);
}

void RadomReverse::OnTriggerTripped(TrigStatus, platform::GameObject& obj) {
    if (!obj.CompareTag("Player")) return;
    platform::Log::Info("REVERSE");
    platform::AudioSource::PlayOn(gameObject());  // it beeps from the moment it means to go
    // Whole seconds, both ends included: 0, 1 or 2.
    StartRoutine(Reverse(static_cast<float>(platform::Random::Range(0, 2))));
}

platform::Routine RadomReverse::Reverse(float t) {
    co_await platform::Wait(t);
    _reverse = true;
}

void RadomReverse::OnUpdate() {
    if (!_reverse) return;
    if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
        body->SetVelocity(glm::vec3(kSpeed, 0, 0));
    }
}

}  // namespace game
