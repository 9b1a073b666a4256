#pragma once
#include <memory>

#include "platform/render/FrameStats.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform {

class Scene;

// Draws a scene into a render target: the 3D view from the scene's camera (shadows, fog,
// particles), then the widgets on the portrait canvas over it. Owns its GL resources inside
// the target's context; destroy it before the target.
class Renderer {
public:
    // Throws std::runtime_error when the context cannot run the shaders.
    explicit Renderer(RenderTarget& target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame and presents it.
    void RenderFrame(Scene& scene);
    // Draws the widgets on top of the 3D view (on by default).
    void SetDrawWidgets(bool draw) { drawWidgets_ = draw; }

    const FrameStats& lastFrame() const { return stats_; }
    RenderTarget& target() const { return target_; }

private:
    struct Passes;
    // The 3D view at the target's scene scale.
    void DrawScene(Scene& scene, int width, int height);
    RenderTarget& target_;
    std::unique_ptr<Passes> passes_;
    FrameStats stats_;
    bool drawWidgets_ = true;
};

}  // namespace platform
