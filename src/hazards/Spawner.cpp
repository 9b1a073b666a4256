/*
 * Sends pooled objects across the street and takes them back. The arming zone's handler sends one
 * and starts an endless timer that sends more, both through `Spawn`. The despawn zone's handler
 * returns leavers to the pooler, which ignores objects it has not handed out.
 */
#include "hazards/Spawner.hpp"

#include "hazards/Trigger.hpp"
#include "level/ObjPooler.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void Spawner::OnEnable() {
    if (trigger) trigger->TriggerTripped.Add(this, &Spawner::OnTriggerTripped);
    if (trigger2) trigger2->TriggerTripped.Add(this, &Spawner::OnTriggerTripped2);
}

void Spawner::OnDisable() {
    if (trigger) trigger->TriggerTripped.Remove(this, &Spawner::OnTriggerTripped);
    if (trigger2) trigger2->TriggerTripped.Remove(this, &Spawner::OnTriggerTripped2);
}

void Spawner::OnStart() { i = platform::Random::Range(0, static_cast<int>(prefabs.size()) - 1); }

void Spawner::OnTriggerTripped(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::enter || !obj.CompareTag("Player")) return;
    Spawn();
    // Every entry adds a timer: re-entering doubles the rate.
    StartRoutine(myTimer());
}

void Spawner::OnTriggerTripped2(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::exit || obj.CompareTag("Player")) return;
    if (pooler) pooler->DestoryObj(obj);
}

platform::Routine Spawner::myTimer() {
    for (;;) {
        // Whole seconds from 0 to 4, both included.
        co_await platform::Wait(platform::Random::Range(0, 4));
        Spawn();
    }
}

void Spawner::Spawn() {
    if (!pooler) return;
    platform::GameObject* obj = pooler->GetObj(prefabs);
    // Null when the pool has no idle object and `prefabs` is empty.
    if (!obj) return;
    // Pooled objects arrive inactive. Activate before setting the velocity: enabling a TrafficBody
    // zeroes it, which would undo a launch made earlier.
    obj->SetActive(true);
    obj->transform().SetPosition(transform().position());
    obj->transform().SetLocalRotation(transform().localRotation());
    if (auto* body = obj->GetComponent<platform::Rigidbody>()) {
        body->SetVelocity(glm::vec3(kCrossingSpeed, 0, 0));
    }
}

}  // namespace game
