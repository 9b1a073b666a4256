#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Pose.hpp"

namespace platform {

// Draws a posed model: a shared mesh whose vertices follow bones, and a shared material. Both can
// be swapped at run time (outfits, the revive glow). The pose comes from a hook that content sets
// (procedural clips driven by the object's Animator); without one the mesh stands in its rest
// pose. Owned by its GameObject; shares the mesh and the material.
class SkinnedMeshRenderer final : public Component {
public:
    // Fills the pose for this frame; called once per rendered frame, before drawing.
    using PoseHook = std::function<void(Pose& pose)>;

    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    void SetPoseHook(PoseHook hook) { poseHook_ = std::move(hook); }
    bool hasPoseHook() const { return static_cast<bool>(poseHook_); }
    // Rest pose, then the hook: the pose for this frame.
    const Pose& EvaluatePose();
    const Pose& pose() const { return pose_; }

    bool castShadows = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    PoseHook poseHook_;
    Pose pose_;
};

}  // namespace platform
