#include "hazards/DrainPipe.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/effects/ParticleEffect.hpp"

namespace game {

void DrainPipe::OnStart() { TurnOn(); }

void DrainPipe::TurnOn() {
    platform::AudioSource::PlayOn(gameObject());  // the gush lasts as long as the stream
    float length = 0;
    if (water) {
        water->Play();
        length = water->duration();
    }
    StartRoutine(toggleCollider(length));
}

platform::Routine DrainPipe::toggleCollider(float time) {
    if (water_collider) water_collider->SetActive(true);
    co_await platform::Wait(time);
    if (water_collider) water_collider->SetActive(false);
    platform::AudioSource::StopOn(gameObject());
    co_await platform::Wait(platform::Random::Range(2, 4));
    TurnOn();  // starts the next cycle; this one ends
}

}  // namespace game
