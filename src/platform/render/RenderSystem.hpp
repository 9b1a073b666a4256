#pragma once
#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;
class Renderer;

// Hooks a Renderer into a scene's frame: Scene::Tick draws at its render step, after the
// routines and before the end-of-frame ones. Owned by the Scene; the renderer must outlive it
// or be detached first (Detach).
class RenderSystem final : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kDraw;
    RenderSystem(Scene& scene, Renderer& renderer) : scene_(scene), renderer_(&renderer) {}

    // Adds the system to the scene, or points the existing one at this renderer.
    static RenderSystem& Attach(Scene& scene, Renderer& renderer);
    void Detach() { renderer_ = nullptr; }

    void Render() override;
    long framesRendered() const { return frames_; }

private:
    Scene& scene_;
    Renderer* renderer_;
    long frames_ = 0;
};

}  // namespace platform
