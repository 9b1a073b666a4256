#pragma once
// Internal to platform/render: includes GL.
#include "platform/render/CanvasBatch.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/FrameStats.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/GlProgram.hpp"

namespace platform {

class Scene;

// Draws the widgets over the frame: the canvas laid out for the target's size and covering it,
// every rectangle and glyph of the frame in one draw. Owns the font atlas texture and
// its buffers.
class GlCanvasRenderer {
public:
    GlCanvasRenderer();
    ~GlCanvasRenderer();
    GlCanvasRenderer(const GlCanvasRenderer&) = delete;
    GlCanvasRenderer& operator=(const GlCanvasRenderer&) = delete;

    void Draw(Scene& scene, int width, int height, FrameStats& stats);

private:
    const Font& font_ = Font::Shared();
    CanvasBatch batch_{font_};
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0, atlas_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace platform
