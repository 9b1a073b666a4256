#include "hazards/CarCrash.hpp"

#include "common/SoundCues.hpp"
#include "hazards/DestroyTimer.hpp"
#include "hazards/MeshHull.hpp"
#include "hazards/Trigger.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void CarCrash::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &CarCrash::OnTriggerTripped);
}

void CarCrash::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &CarCrash::OnTriggerTripped);
}

void CarCrash::OnStart() { StartRoutine(continouseSpawn()); }

platform::Routine CarCrash::continouseSpawn() {
    for (;;) {
        spawn();
        co_await platform::Wait(kPeriod);
    }
}

void CarCrash::spawn() {
    if (!car) return;
    platform::GameObject& copy = scene().Instantiate(*car, transform().position(), transform().rotation());
    auto& body = copy.AddComponent<platform::Rigidbody>();
    body.SetVelocity(glm::vec3(-kSpeed, 0, 0));
    MeshHull::AddConvexCollider(copy);
    // The countdown runs on the car itself, whatever happens to the street.
    copy.AddComponent<DestroyTimer>().startTimer(kLifetime);
    copy.SetTag("enemy");
}

void CarCrash::OnTriggerTripped(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::exit || !obj.CompareTag("enemy")) return;
    StartRoutine(wait(&obj));
    platform::Log::Info("Triffercrahsed");
}

platform::Routine CarCrash::wait(platform::Ref<platform::GameObject> obj) {
    co_await platform::Wait(kAfterExit);
    // The car's own countdown may have come first.
    if (!obj) co_return;
    // It ends its run off the street, out of sight: heard, not seen.
    platform::Audio::PlayAt(scene(), cue::kCrash, obj->transform().position());
    platform::Destroy(*obj);
}

}  // namespace game
