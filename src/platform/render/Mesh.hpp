#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Bounds.hpp"

namespace platform {

// Triangle geometry: positions, normals, optional vertex colours and bone indices, indices.
// Immutable once made; content shares one Mesh between many renderers through shared_ptr,
// and the renderer keeps its GPU copy for as long as the Mesh lives.
class Mesh {
public:
    static constexpr int kMaxBones = 16;  // bones a skinned mesh may address

    // Throws std::invalid_argument when the arrays disagree in length, an index is out of range,
    // the index count is not a multiple of 3 or a bone index is kMaxBones or more.
    Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
         std::vector<std::uint32_t> indices, std::vector<glm::vec4> colors = {},
         std::vector<std::uint8_t> bones = {});

    const std::string& name() const { return name_; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    // Empty means white: the material colour alone.
    const std::vector<glm::vec4>& colors() const { return colors_; }
    // Empty means every vertex follows bone 0.
    const std::vector<std::uint8_t>& bones() const { return bones_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }

    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // Points for a convex collider (e.g. physics::MeshCollider).
    const std::vector<glm::vec3>& hullPoints() const { return positions_; }
    // Unique for the life of the program; lets GPU caches tell meshes apart even if an address
    // is reused.
    std::uint64_t serial() const { return serial_; }

private:
    void Validate() const;

    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<std::uint32_t> indices_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint8_t> bones_;
    Bounds bounds_;
    std::uint64_t serial_;
};

}  // namespace platform
