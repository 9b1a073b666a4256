#include "platform/render/OffscreenSurface.hpp"

#ifdef __EMSCRIPTEN__

namespace platform {

// WebGL draws only into a page's canvas, so there is no offscreen surface in the browser build.
struct OffscreenSurface::Context {};

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "the offscreen size must be 1 to 8192 pixels each way";
        return nullptr;
    }
    error = "no offscreen GL in the browser build (WebGL draws only into the page's canvas)";
    return nullptr;
}

OffscreenSurface::OffscreenSurface(int width, int height, std::unique_ptr<Context> context)
    : width_(width), height_(height), context_(std::move(context)) {}
OffscreenSurface::~OffscreenSurface() = default;
void OffscreenSurface::MakeCurrent() {}
unsigned OffscreenSurface::framebuffer() const { return 0; }
void OffscreenSurface::Present() {}
std::vector<std::uint8_t> OffscreenSurface::ReadPixels() { return {}; }
bool OffscreenSurface::WritePng(const std::string&, std::string& error) {
    error = "no offscreen GL in the browser build";
    return false;
}

}  // namespace platform

#endif
