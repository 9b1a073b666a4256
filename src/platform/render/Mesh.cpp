/*
 * Takes over the geometry arrays, trims them, checks that they agree and only then measures the
 * bounds. A mesh that fails a check throws out of its constructor, so no invalid Mesh ever exists
 * for other code to guard against.
 */
#include "platform/render/Mesh.hpp"

#include <atomic>
#include <stdexcept>

namespace platform {
namespace {
// Atomic, so meshes made on different threads still get different serials. Counting starts at 1.
std::atomic<std::uint64_t> nextSerial{1};
}

Mesh::Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
           std::vector<std::uint32_t> indices, std::vector<glm::vec4> colors, std::vector<std::uint8_t> bones)
    : name_(std::move(name)),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      indices_(std::move(indices)),
      colors_(std::move(colors)),
      bones_(std::move(bones)),
      serial_(nextSerial++) {
    // Built by growing arrays: a mesh kept for the rest of the game holds only what it uses.
    positions_.shrink_to_fit();
    normals_.shrink_to_fit();
    indices_.shrink_to_fit();
    colors_.shrink_to_fit();
    bones_.shrink_to_fit();
    // With no positions the checks can still pass, and the bounds then keep their default value.
    Validate();
    for (const glm::vec3& p : positions_) bounds_.Encapsulate(p);
}

void Mesh::Validate() const {
    const std::size_t n = positions_.size();
    auto fail = [this](const std::string& why) {
        throw std::invalid_argument("mesh '" + name_ + "': " + why);
    };
    if (normals_.size() != n) fail("normals and positions differ in count");
    // Colours and bones are optional: empty is accepted, a partly filled array is not.
    if (!colors_.empty() && colors_.size() != n) fail("colours and positions differ in count");
    if (!bones_.empty() && bones_.size() != n) fail("bone indices and positions differ in count");
    if (indices_.size() % 3 != 0) fail("index count is not a multiple of 3");
    for (std::uint32_t i : indices_) {
        // With 4 vertices, index 3 passes and index 4 throws.
        if (i >= n) fail("index " + std::to_string(i) + " is past the last vertex");
    }
    for (std::uint8_t b : bones_) {
        if (b >= kMaxBones) fail("bone index " + std::to_string(b) + " is past the last bone");
    }
}

}  // namespace platform
