/*
 * Drops debris from up to three points, each on its own endless routine, while the trigger handler
 * clears away what the zone reports. The two halves share no list: spawn tags and marks each
 * piece, and OnTriggerTripped goes by that tag and mark alone to pick what destroy removes.
 */
#include "hazards/RandomSpawner.hpp"

#include "common/SoundCues.hpp"
#include "hazards/MeshHull.hpp"
#include "hazards/RefId.hpp"
#include "hazards/Trigger.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void RandomSpawner::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &RandomSpawner::OnTriggerTripped);
}

void RandomSpawner::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &RandomSpawner::OnTriggerTripped);
}

void RandomSpawner::OnStart() {
    StartRoutine(random_spawn1());
    StartRoutine(random_spawn2());
    StartRoutine(random_spawn3());
}

platform::Routine RandomSpawner::random_spawn1() { return SpawnForever(0); }
platform::Routine RandomSpawner::random_spawn2() { return SpawnForever(1); }
platform::Routine RandomSpawner::random_spawn3() { return SpawnForever(2); }

platform::Routine RandomSpawner::SpawnForever(std::size_t point) {
    for (;;) {
        // Waiting first means nothing falls in the opening 1.2 s. The delay is drawn anew each
        // round, so the points drift out of step; one point drops roughly 20 to 50 pieces a
        // minute.
        co_await platform::Wait(platform::Random::Range(kMinDelay, kMaxDelay));
        // Checked every round: a missing point only skips its drop, and the routine keeps going.
        if (point < spawnpoints.size() && spawnpoints[point]) spawn(*spawnpoints[point]);
    }
}

void RandomSpawner::spawn(platform::GameObject& t) {
    if (prefab.empty() || !prefab.front()) return;
    // No rotation: the spin starts from upright whatever the spawn point's pose.
    platform::GameObject& piece = scene().Instantiate(*prefab.front(), t.transform().position());
    // A template may bring its own body, which is then reused instead of adding a second; the
    // collider below is treated alike.
    auto* body = piece.GetComponent<platform::Rigidbody>();
    if (!body) body = &piece.AddComponent<platform::Rigidbody>();
    body->SetAngularVelocity(glm::vec3(20, 0, 0));  // radians per second about world x
    body->SetVelocity(glm::vec3(0, -10, 0));
    if (!piece.GetComponent<platform::MeshCollider>()) MeshHull::AddConvexCollider(piece);
    piece.SetTag("enemy");
    piece.AddComponent<RefId>().Id = "garbage";
}

void RandomSpawner::OnTriggerTripped(TrigStatus, platform::GameObject& obj) {
    if (!obj.CompareTag("enemy")) return;
    const auto* mark = obj.GetComponent<RefId>();
    if (!mark || mark->Id != "garbage") return;
    platform::Audio::PlayAt(scene(), cue::kDebrisLand, obj.transform().position());
    StartRoutine(destroy(&obj));
}

platform::Routine RandomSpawner::destroy(platform::Ref<platform::GameObject> obj) {
    co_await platform::Wait(1);
    // A piece reported twice is removed by the first routine; the second finds nothing.
    if (obj) platform::Destroy(*obj);
}

}  // namespace game
