#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform {

// Renders without a display: an OpenGL 3.3 core context on EGL's surfaceless platform (Mesa),
// drawing into a multisampled framebuffer of a fixed size that Present() resolves for reading
// back. Owns the context and framebuffers; a Renderer made for it must be destroyed first.
class OffscreenSurface final : public RenderTarget {
public:
    // The surface, or why no GL context can be had this way.
    static Result<std::unique_ptr<OffscreenSurface>> Create(int width, int height);
    ~OffscreenSurface() override;

    void MakeCurrent() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    unsigned framebuffer() const override;
    void Present() override;

    // The last presented frame as RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels();
    // Present()ed frame to a PNG file.
    Status WritePng(const std::string& path);

private:
    struct Context;
    OffscreenSurface(int width, int height, std::unique_ptr<Context> context);

    int width_;
    int height_;
    std::unique_ptr<Context> context_;
};

}  // namespace platform
