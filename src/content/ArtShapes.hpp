#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace content {

// Small helpers for placing parts in a MeshBuilder, and a stable hash for picking variants, so
// the look never draws from the game's seeded generator (which decides the street itself).
class ArtShapes {
public:
    static glm::mat4 At(glm::vec3 position);
    static glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees);  // z, then x, then y
    static glm::mat4 Scaled(glm::vec3 position, glm::vec3 scale);
    // The colour darkened (factor < 1) or lightened (> 1), alpha kept.
    static glm::vec4 Shade(glm::vec4 colour, float factor);
    // A well-mixed 32-bit hash of (seed, index).
    static std::uint32_t Hash(std::uint32_t seed, std::uint32_t index);
    // A number in [0, 1) from the hash.
    static float Unit(std::uint32_t seed, std::uint32_t index);
    // A whole number from 0 to count - 1 from the hash.
    static int Pick(std::uint32_t seed, std::uint32_t index, int count);
};

}  // namespace content
