/*
 * Keeps one sign after another falling: spawn drops a marked one, the zone's report of it reaches
 * OnTriggerTripped, and _start removes it and calls spawn again. The next drop hangs on that
 * report, not on a clock.
 */
#include "hazards/FallingSigns.hpp"

#include "flow/SoundCues.hpp"
#include "hazards/MeshHull.hpp"
#include "hazards/RefId.hpp"
#include "hazards/Trigger.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void FallingSigns::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &FallingSigns::OnTriggerTripped);
}

void FallingSigns::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &FallingSigns::OnTriggerTripped);
}

void FallingSigns::OnStart() { spawn(); }

void FallingSigns::spawn() {
    if (Prefabs.empty() || !spawnPos) return;
    // Both bounds are included, hence the - 1: three templates give 0, 1 or 2. The check above
    // keeps an empty list from giving an upper bound of -1.
    const int index = platform::Random::Range(0, static_cast<int>(Prefabs.size()) - 1);
    const platform::Transform& at = spawnPos->transform();
    platform::GameObject& sign =
        scene().Instantiate(*Prefabs[static_cast<std::size_t>(index)], at.position(), at.rotation());
    sign.AddComponent<platform::Rigidbody>();
    MeshHull::AddConvexCollider(sign);
    sign.SetTag("enemy");
    sign.AddComponent<RefId>().Id = "fallingobj";
}

void FallingSigns::OnTriggerTripped(TrigStatus, platform::GameObject& obj) {
    if (!obj.CompareTag("enemy")) return;
    const auto* mark = obj.GetComponent<RefId>();
    // AlreadyGoing comes last because it also records the sign; bodies without this mark must not
    // get into the list.
    if (!mark || mark->Id != "fallingobj" || AlreadyGoing(obj)) return;
    platform::Audio::PlayAt(scene(), cue::kSignThud, obj.transform().position());
    StartRoutine(_start(&obj));
}

bool FallingSigns::AlreadyGoing(platform::GameObject& sign) {
    std::erase_if(going_, [](const platform::Ref<platform::GameObject>& s) { return !s; });
    for (const auto& s : going_) {
        if (s.get() == &sign) return true;
    }
    going_.emplace_back(&sign);
    return false;
}

platform::Routine FallingSigns::_start(platform::Ref<platform::GameObject> obj) {
    // A report at 10 s means removal at 13 s and the next sign at 14 s, even if the sign vanished
    // meanwhile.
    co_await platform::Wait(kRemoveAfter);
    if (obj) platform::Destroy(*obj);
    co_await platform::Wait(kNextAfter);
    spawn();
}

}  // namespace game
