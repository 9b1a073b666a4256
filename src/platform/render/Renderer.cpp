/*
 * Draws one frame into a target by binding its framebuffer, running the 3D pass, laying the widget
 * pass over it and presenting. The passes live in one struct that is created and destroyed with
 * the target's context current. Both drawing steps add to the same frame statistics, which are
 * reset at the start of each frame.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/render/Gl.hpp"
#include "platform/render/GlCanvasRenderer.hpp"
#include "platform/render/GlDialect.hpp"
#include "platform/render/GlSceneRenderer.hpp"
#include "platform/render/ScaledView.hpp"

namespace platform {

struct Renderer::Passes {
    GlSceneRenderer scene;
    GlCanvasRenderer canvas;
    std::unique_ptr<ScaledView> scaled;  // made when first needed
};

Renderer::Renderer(RenderTarget& target) : target_(target) {
    target_.MakeCurrent();
    // Checked before the passes are made; a non-empty answer is the reason, and it becomes the
    // exception's text.
    if (const std::string unfit = GlDialect::CheckContext(); !unfit.empty()) throw std::runtime_error(unfit);
    passes_ = std::make_unique<Passes>();
}

Renderer::~Renderer() {
    // Another context may be current by now, and GL deletes names in whichever context is current.
    target_.MakeCurrent();
    passes_.reset();
}

void Renderer::RenderFrame(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    target_.MakeCurrent();
    stats_ = FrameStats{};
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    const int width = target_.width(), height = target_.height();
    if (width > 0 && height > 0) {
        DrawScene(scene, width, height);
        if (drawWidgets_) passes_->canvas.Draw(scene, width, height, stats_);
    }
    // Reached even when the target has no area and nothing was drawn. The time taken below
    // includes it, so a wait inside Present counts towards frameMs.
    target_.Present();
    stats_.frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::DrawScene(Scene& scene, int width, int height) {
    const float scale = target_.sceneScale();
    const int scaledWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int scaledHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    stats_.sceneWidth = scaledWidth;
    stats_.sceneHeight = scaledHeight;
    // Compares rounded sizes, not the scale: 1280x720 at 0.5 gives 640x360 and is stretched, while
    // a 1x1 target at 0.875 rounds back to 1x1 and is drawn directly.
    if (scaledWidth == width && scaledHeight == height) {
        passes_->scene.Draw(scene, width, height, stats_);
        return;
    }
    if (!passes_->scaled) passes_->scaled = std::make_unique<ScaledView>();
    passes_->scaled->Begin(scaledWidth, scaledHeight);
    passes_->scene.Draw(scene, scaledWidth, scaledHeight, stats_);
    passes_->scaled->End(target_.framebuffer(), width, height);
    ++stats_.drawCalls;
}

}  // namespace platform
