/*
 * Separates asking for a jet from starting one: Leak raises `on` at a fixed period, and OnUpdate
 * starts the jet once the last has ended.
 */
#include "hazards/FireHyrant.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/effects/ParticleEffect.hpp"

namespace game {

void FireHyrant::OnStart() {
    // Must be drawn before Leak starts, which waits on it.
    leakTime = platform::Random::Range(4, 6);
    effectFinish = true;
    StartRoutine(Leak());
}

platform::Routine FireHyrant::Leak() {
    for (;;) {
        on = true;
        co_await platform::Wait(leakTime);
    }
}

void FireHyrant::OnUpdate() {
    // With a 4 s period and a 6 s effect, the request raised at 4 s is held until the jet ends at
    // 6 s; being one flag, requests do not pile up.
    if (!on || !effectFinish) return;
    if (p_collider) p_collider->SetActive(true);
    platform::AudioSource::PlayOn(gameObject());  // the hiss lasts as long as the jet
    float length = 0;
    if (waterleak) {
        waterleak->Play();
        length = waterleak->duration();
    }
    StartRoutine(disableCollider(length));
    on = false;
}

platform::Routine FireHyrant::disableCollider(float t) {
    effectFinish = false;
    co_await platform::Wait(t);
    if (p_collider) p_collider->SetActive(false);
    platform::AudioSource::StopOn(gameObject());
    effectFinish = true;
}

void FireHyrant::OnEffectStopped() { platform::Log::Info("System has stopped!"); }

}  // namespace game
