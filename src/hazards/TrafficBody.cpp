/*
 * Stops its object's body, both movement and spin, whenever it is enabled; without a body nothing
 * happens.
 */
#include "hazards/TrafficBody.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void TrafficBody::OnEnable() {
    if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
    }
}

}  // namespace game
