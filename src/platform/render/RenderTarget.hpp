#pragma once

namespace platform {

// Somewhere frames go: a window or an offscreen surface. Owns its GL context.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual void MakeCurrent() = 0;
    virtual int width() const = 0;             // pixels
    virtual int height() const = 0;            // pixels
    virtual unsigned framebuffer() const = 0;  // GL framebuffer name to draw into (0: the window)
    // After drawing: shows the frame (a window swaps, an offscreen surface resolves).
    virtual void Present() = 0;
};

}  // namespace platform
