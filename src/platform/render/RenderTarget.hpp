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

    // The share of its pixels along each side that the 3D view is drawn at, then stretched over
    // the rest (for a GPU that cannot keep up); the widgets are drawn at every pixel. 1 by
    // default, never below a quarter.
    float sceneScale() const { return sceneScale_; }
    void SetSceneScale(float scale) { sceneScale_ = scale >= 0.25f && scale <= 1.0f ? scale : 1.0f; }

private:
    float sceneScale_ = 1.0f;
};

}  // namespace platform
