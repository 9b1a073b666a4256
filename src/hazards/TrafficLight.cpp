#include "hazards/TrafficLight.hpp"

#include "hazards/Trigger.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void TrafficLight::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &TrafficLight::OntriggerTripped);
}

void TrafficLight::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &TrafficLight::OntriggerTripped);
}

void TrafficLight::OntriggerTripped(TrigStatus s, platform::GameObject& obj) {
    if (s != TrigStatus::exit || !obj.CompareTag("enemy")) return;
    platform::Log::Info("Traffic");
    // The collider sits on a part of the vehicle; its body is the parent's.
    platform::GameObject* parent = obj.parent();
    if (!parent) return;
    if (auto* body = parent->GetComponent<platform::Rigidbody>()) {
        body->SetVelocity(glm::vec3(kReleaseSpeed, 0, 0));
    }
}

}  // namespace game
