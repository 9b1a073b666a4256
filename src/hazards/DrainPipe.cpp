/*
 * Keeps a pipe cycling without a loop: TurnOn starts the sound and the stream and passes the
 * effect's duration to toggleCollider, which opens and shuts the volume to match, pauses, then
 * calls TurnOn again.
 */
#include "hazards/DrainPipe.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/ParticleEffect.hpp"

namespace game {

void DrainPipe::OnStart() { TurnOn(); }

void DrainPipe::TurnOn() {
    nextSpoutAt_ = -1;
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
    // Whole-number bounds, both included, so the pause is 2, 3 or 4 seconds.
    const float pause = platform::Random::Range(2, 4);
    nextSpoutAt_ = platform::Time::time() + pause;
    co_await platform::Wait(pause);
    TurnOn();  // starts the next cycle; this one ends
}

}  // namespace game
