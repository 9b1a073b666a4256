/*
 * Prepare creates the offscreen surface and reports failure early; Capture later renders one frame
 * into it and saves it.
 */
#include "app/Screenshot.hpp"

#include <stdexcept>

#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"

namespace app {

platform::Result<std::unique_ptr<Screenshot>> Screenshot::Prepare(int width, int height) {
    auto surface = platform::OffscreenSurface::Create(width, height);
    if (!surface) return surface.status();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Screenshot>(new Screenshot(std::move(surface).value()));
}

Screenshot::Screenshot(std::unique_ptr<platform::OffscreenSurface> surface) : surface_(std::move(surface)) {}

// Defined here, where OffscreenSurface is a complete type, as unique_ptr needs to delete it.
Screenshot::~Screenshot() = default;

platform::Status Screenshot::Capture(platform::Scene& scene, const std::string& path) {
    // Drawing reports failure by runtime_error, which becomes a Status; nothing is then written.
    try {
        platform::Renderer renderer(*surface_);
        renderer.RenderFrame(scene);
    } catch (const std::runtime_error& e) {
        return platform::Status::Error(std::string("cannot draw the screenshot: ") + e.what());
    }
    if (const platform::Status written = surface_->WritePng(path); !written)
        return platform::Status::Error("cannot write the screenshot: " + written.message());
    return platform::Status::Ok();
}

}  // namespace app
