#include "app/Screenshot.hpp"

#include <stdexcept>

#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"

namespace app {

std::unique_ptr<Screenshot> Screenshot::Prepare(int width, int height, std::string& error) {
    auto surface = platform::OffscreenSurface::Create(width, height, error);
    if (!surface) return nullptr;
    return std::unique_ptr<Screenshot>(new Screenshot(std::move(surface)));
}

Screenshot::Screenshot(std::unique_ptr<platform::OffscreenSurface> surface) : surface_(std::move(surface)) {}

Screenshot::~Screenshot() = default;

platform::Status Screenshot::Capture(platform::Scene& scene, const std::string& path) {
    try {
        platform::Renderer renderer(*surface_);
        renderer.RenderFrame(scene);
    } catch (const std::runtime_error& e) {
        return platform::Status::Error(std::string("cannot draw the screenshot: ") + e.what());
    }
    std::string error;
    if (!surface_->WritePng(path, error))
        return platform::Status::Error("cannot write the screenshot: " + error);
    return platform::Status::Ok();
}

}  // namespace app
