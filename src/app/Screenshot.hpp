#pragma once
#include <memory>
#include <string>

#include "platform/core/Result.hpp"

namespace platform {
class Scene;
class OffscreenSurface;
}  // namespace platform

namespace app {

// --screenshot: the last frame of the run drawn offscreen (no display needed) and written as a
// PNG of the --size. Made before the run, so a machine without GL is told so before anything
// runs or is written. Owns the offscreen surface.
class Screenshot {
public:
    // The screenshot to take, or why no offscreen GL can be had.
    static platform::Result<std::unique_ptr<Screenshot>> Prepare(int width, int height);
    ~Screenshot();

    // Draws the scene as it stands and writes the file.
    platform::Status Capture(platform::Scene& scene, const std::string& path);

private:
    explicit Screenshot(std::unique_ptr<platform::OffscreenSurface> surface);
    std::unique_ptr<platform::OffscreenSurface> surface_;
};

}  // namespace app
