#include "hazards/UnderContrction.hpp"

#include "hazards/Trigger.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void UnderContrction::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &UnderContrction::OnTriggerTripped);
}

void UnderContrction::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &UnderContrction::OnTriggerTripped);
}

void UnderContrction::OnTriggerTripped(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::exit || !obj.CompareTag("enemy")) return;
    const int v = platform::Random::Range(5, 9);
    // Only a body of its own: a collider on a part of a body is left alone.
    if (auto* body = obj.GetComponent<platform::Rigidbody>()) {
        body->SetVelocity(glm::vec3(static_cast<float>(v), 0, 0));
    }
}

}  // namespace game
