#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

// A simpler stand-in for a mesh, drawn instead once the mesh's bounds are at least `distance`
// units from the camera; without a mesh, nothing is drawn from there on.
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float distance = 0;
};

// Draws a shared mesh with a shared material at its object's world pose. Optional stand-ins make
// big meshes cheaper: levels of detail by distance, and a `shadowMesh` drawn instead into the
// shadow map, where only the outline counts. Culling goes by the main mesh, so a stand-in must
// fit inside it. Owned by its GameObject; shares (does not own alone) the meshes and the material.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Nearest first, whatever order they come in.
    const std::vector<MeshLod>& lods() const { return lods_; }
    void SetLods(std::vector<MeshLod> lods);
    const std::shared_ptr<const Mesh>& shadowMesh() const { return shadowMesh_; }
    void SetShadowMesh(std::shared_ptr<const Mesh> mesh) { shadowMesh_ = std::move(mesh); }

    bool castShadows = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::vector<MeshLod> lods_;
    std::shared_ptr<const Mesh> shadowMesh_;
};

}  // namespace platform
