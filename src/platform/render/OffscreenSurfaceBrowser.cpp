/*
 * Gives the browser build the same class to link against, with Create always returning an error.
 * The size is checked first, so a bad one gets the same message as on the desktop. Create is also
 * the only caller of the private constructor, so the methods after it just satisfy the interface
 * with empty or error results.
 */
#include "platform/render/OffscreenSurface.hpp"

#ifdef __EMSCRIPTEN__

namespace platform {

// WebGL draws only into a page's canvas, so there is no offscreen surface in the browser build.
struct OffscreenSurface::Context {};

Result<std::unique_ptr<OffscreenSurface>> OffscreenSurface::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return Status::Error("the offscreen size must be 1 to 8192 pixels each way");
    return Status::Error("no offscreen GL in the browser build (WebGL draws only into the page's canvas)");
}

OffscreenSurface::OffscreenSurface(int width, int height, std::unique_ptr<Context> context)
    : width_(width), height_(height), context_(std::move(context)) {}
OffscreenSurface::~OffscreenSurface() = default;
void OffscreenSurface::MakeCurrent() {}
unsigned OffscreenSurface::framebuffer() const { return 0; }
void OffscreenSurface::Present() {}
std::vector<std::uint8_t> OffscreenSurface::ReadPixels() { return {}; }
Status OffscreenSurface::WritePng(const std::string&) {
    return Status::Error("no offscreen GL in the browser build");
}

}  // namespace platform

#endif
