/*
 * Stateless helpers: transforms and shading for mesh parts, and a hash on which Unit and Pick
 * rest, so equal inputs give equal results in every run.
 */
#include "content/ArtShapes.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.hpp"

namespace content {

glm::mat4 ArtShapes::At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

glm::mat4 ArtShapes::At(glm::vec3 position, glm::vec3 eulerDegrees) {
    return At(position) * glm::mat4_cast(platform::Transform::FromEuler(eulerDegrees));
}

glm::mat4 ArtShapes::Scaled(glm::vec3 position, glm::vec3 scale) { return glm::scale(At(position), scale); }

glm::vec4 ArtShapes::Shade(glm::vec4 colour, float factor) {
    return glm::vec4(glm::clamp(glm::vec3(colour) * factor, glm::vec3(0.0f), glm::vec3(1.0f)), colour.a);
}

std::uint32_t ArtShapes::Hash(std::uint32_t seed, std::uint32_t index) {
    std::uint32_t h = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float ArtShapes::Unit(std::uint32_t seed, std::uint32_t index) {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result stays just below 1
    // instead of rounding up to it.
    return static_cast<float>(Hash(seed, index) >> 8) / static_cast<float>(1u << 24);
}

int ArtShapes::Pick(std::uint32_t seed, std::uint32_t index, int count) {
    // `count` must be above 0, as it is the divisor.
    return static_cast<int>(Hash(seed, index) % static_cast<std::uint32_t>(count));
}

}  // namespace content
