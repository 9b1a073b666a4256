/*
 * Passes the scene's render step on to the attached renderer, and skips it while none is attached.
 */
#include "platform/render/RenderSystem.hpp"

#include "platform/core/Scene.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

RenderSystem& RenderSystem::Attach(Scene& scene, Renderer& renderer) {
    if (auto* existing = scene.GetSystem<RenderSystem>()) {
        // Reusing the system keeps the scene from being drawn twice per frame, and the frame count
        // runs on.
        existing->renderer_ = &renderer;
        return *existing;
    }
    return scene.AddSystem<RenderSystem>(scene, renderer);
}

void RenderSystem::Render() {
    if (!renderer_) return;
    renderer_->RenderFrame(scene_);
    ++frames_;
}

}  // namespace platform
