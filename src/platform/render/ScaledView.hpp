#pragma once
// Internal to platform/render: includes GL.
#include "platform/render/Gl.hpp"
#include "platform/render/GlMultisampled.hpp"
#include "platform/render/GlProgram.hpp"

namespace platform {

// The 3D view drawn at fewer pixels than its target has and stretched over them: a
// multisampled framebuffer of the smaller size, resolved into a texture that one triangle
// covering the target draws with linear filtering. Owns its GL objects; made, used and
// destroyed with its context current.
class ScaledView {
public:
    ScaledView();
    ~ScaledView();
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // Binds a framebuffer of `width` x `height` pixels for the view to be drawn into.
    void Begin(int width, int height);
    // Resolves what was drawn and stretches it over `target`, targetWidth x targetHeight pixels.
    void End(GLuint target, int targetWidth, int targetHeight);

private:
    void Resize(int width, int height);
    void Release();

    GlProgram program_;
    GLuint vao_ = 0;
    GlMultisampled drawn_;
    GLuint resolved_ = 0, texture_ = 0;  // single-sampled, read by the stretch
    int width_ = 0, height_ = 0;
};

}  // namespace platform
