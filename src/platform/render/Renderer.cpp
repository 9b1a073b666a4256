/*
 * Draws a frame in two passes over one target, the scene and then the widgets, and presents and
 * times it.
 */
#include "platform/render/Renderer.hpp"

#include <chrono>
#include <stdexcept>

#include "platform/render/Gl.hpp"
#include "platform/render/GlCanvasRenderer.hpp"
#include "platform/render/GlDialect.hpp"
#include "platform/render/GlSceneRenderer.hpp"

namespace platform {

struct Renderer::Passes {
    GlSceneRenderer scene;
    GlCanvasRenderer canvas;
};

Renderer::Renderer(RenderTarget& target) : target_(target) {
    // Both the check and the passes' GL objects need the target's context current.
    target_.MakeCurrent();
    if (const std::string unfit = GlDialect::CheckContext(); !unfit.empty()) throw std::runtime_error(unfit);
    passes_ = std::make_unique<Passes>();
}

Renderer::~Renderer() {
    // The passes must free their GL objects in the context that made them, while the target still
    // exists.
    target_.MakeCurrent();
    passes_.reset();
}

void Renderer::RenderFrame(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    target_.MakeCurrent();
    stats_ = FrameStats{};
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    const int width = target_.width(), height = target_.height();
    // With no area there is nothing to draw, but the frame is still presented and its stats stay
    // at their defaults apart from the time.
    if (width > 0 && height > 0) {
        passes_->scene.Draw(scene, width, height, stats_);
        if (drawWidgets_) passes_->canvas.Draw(scene, width, height, stats_);
    }
    // Inside the timed span, so any wait in it counts towards frameMs.
    target_.Present();
    stats_.frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace platform
