/*
 * Registers the renderer with its scene's RenderList while enabled, and rebuilds its pose on
 * request.
 */
#include "platform/render/SkinnedMeshRenderer.hpp"

#include "platform/render/RenderList.hpp"

namespace platform {

const Pose& SkinnedMeshRenderer::EvaluatePose() {
    // Starting from rest keeps bones the hook skips from retaining last frame's pose.
    pose_.Reset();
    if (poseHook_) poseHook_(pose_);
    return pose_;
}

void SkinnedMeshRenderer::OnEnable() { RenderList::Of(scene()).Add(this); }
void SkinnedMeshRenderer::OnDisable() { RenderList::Of(scene()).Remove(this); }

}  // namespace platform
