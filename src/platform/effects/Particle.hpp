#pragma once
#include <glm/glm.hpp>

namespace platform {

// One live particle of a ParticleEffect, in world space. The renderer draws it as a billboard
// of `size` in `colour`.
struct Particle {
    glm::vec3 position{0.0f};  // world units
    glm::vec3 velocity{0.0f};  // world units per second
    glm::vec4 colour{1.0f};    // rgba, 0 to 1, for its age
    float size = 0.0f;         // world units across, for its age
    float age = 0.0f;          // seconds since it was emitted
    float lifetime = 0.0f;     // seconds it lives in all
};

}  // namespace platform
