#pragma once
// Internal to the physics module: one notification waiting to be delivered.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Ref.hpp"
#include "platform/physics/Collider.hpp"

namespace platform::physics_detail {

enum class ContactEventType : std::uint8_t { TriggerExit = 0, TriggerEnter = 1, CollisionEnter = 2 };

struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    Ref<Collider> first;  // the collider enabled first
    Ref<Collider> second;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from second towards first
    glm::vec3 firstVelocity{0.0f};
    glm::vec3 secondVelocity{0.0f};
};

}  // namespace platform::physics_detail
