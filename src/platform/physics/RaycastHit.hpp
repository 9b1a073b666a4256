#pragma once
#include <glm/glm.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// The nearest hit of a ray or sphere cast. Pointers stay valid for the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // null for a static collider
    GameObject* gameObject = nullptr;  // the object that carries the collider
    glm::vec3 point{0.0f};             // world units
    glm::vec3 normal{0.0f};            // unit, the surface's outward normal
    float distance = 0.0f;             // from the origin along the direction, world units
};

}  // namespace platform
