#pragma once
#include <array>
#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"

namespace platform {

// Bone matrices of a skinned mesh, in the mesh's own space: bone i moves the vertices tagged i.
// Identity everywhere is the rest pose, the mesh as built.
struct Pose {
    std::array<glm::mat4, Mesh::kMaxBones> bones;

    Pose() { Reset(); }
    void Reset() { bones.fill(glm::mat4(1.0f)); }
};

}  // namespace platform
