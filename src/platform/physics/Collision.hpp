#pragma once
#include <glm/glm.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns of a solid contact that began. Pointers stay valid for the frame.
struct Collision {
    GameObject* gameObject = nullptr;  // the object that carries the other collider (never null)
    Collider* collider = nullptr;      // the other collider (never null)
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    glm::vec3 relativeVelocity{0.0f};  // the other body's velocity minus this one's, before contact
    glm::vec3 point{0.0f};             // a contact point, world units
    glm::vec3 normal{0.0f};            // unit, pointing from the other collider towards this one
};

}  // namespace platform
