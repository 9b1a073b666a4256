/*
 * Keeps the hammer moving by setting its velocity when hazardous bodies enter its two zones, after
 * an opening throw from OnStart that plays no sound or dust. Every throw goes through AddForce,
 * which adds the random delay.
 */
#include "hazards/Hammer.hpp"

#include "hazards/Trigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void Hammer::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &Hammer::OntriggerTripped);
    if (trigger2) trigger2->TriggerTripped.Add(this, &Hammer::OntriggerTripped1);
}

void Hammer::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &Hammer::OntriggerTripped);
    if (trigger2) trigger2->TriggerTripped.Remove(this, &Hammer::OntriggerTripped1);
}

void Hammer::OnStart() { StartRoutine(AddForce(kThrowUp)); }

void Hammer::OntriggerTripped(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::enter || !obj.CompareTag("enemy")) return;
    if (explosion) explosion->Play();
    platform::AudioSource::PlayOn(gameObject());  // the blow, with its dust
    StartRoutine(AddForce(kThrowUp));
}

void Hammer::OntriggerTripped1(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::enter || !obj.CompareTag("enemy")) return;
    StartRoutine(AddForce(kThrowBack));
}

platform::Routine Hammer::AddForce(glm::vec3 force) {
    // Throws waiting at the same time are independent, and each replaces the velocity: an up throw
    // that drew 1.5 s still overrides a back throw asked for 0.5 s later that drew 0.2 s.
    co_await platform::Wait(platform::Random::Range(0.2f, 1.5f));
    if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) body->SetVelocity(force);
}

}  // namespace game
