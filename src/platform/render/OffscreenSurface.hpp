#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderTarget.hpp"

namespace platform {

// Renders without a display: an OpenGL 3.3 core context on EGL's surfaceless platform (Mesa),
// drawing into a multisampled framebuffer of a fixed size that Present() resolves for reading
// back. Owns the context and framebuffers; a Renderer made for it must be destroyed first.
class OffscreenSurface final : public RenderTarget {
public:
    // Null, with `error` telling why, when no GL context can be had this way.
    static std::unique_ptr<OffscreenSurface> Create(int width, int height, std::string& error);
    ~OffscreenSurface() override;

    void MakeCurrent() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    unsigned framebuffer() const override;
    void Present() override;

    // The last presented frame as RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels();
    // Present()ed frame to a PNG file; false with `error` set on failure.
    bool WritePng(const std::string& path, std::string& error);

private:
    struct Context;
    OffscreenSurface(int width, int height, std::unique_ptr<Context> context);

    int width_;
    int height_;
    std::unique_ptr<Context> context_;
};

}  // namespace platform
