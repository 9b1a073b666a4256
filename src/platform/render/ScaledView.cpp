/*
 * Draws a view at a reduced size and stretches it over a larger framebuffer. Begin binds the
 * multisampled framebuffer, the caller draws, and End resolves the samples into a texture and
 * draws that over the target. End relies on the size that the last Begin left, so the two are
 * called in pairs. The GL objects are kept between frames and rebuilt only when the size changes.
 */
#include "platform/render/ScaledView.hpp"

namespace platform {
namespace {

// One triangle twice the screen's size: its middle covers the whole target.
const char* const kStretchVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 o_color;
void main() { o_color = texture(u_view, v_uv); }
)";

}  // namespace

ScaledView::ScaledView() : program_("stretch", kStretchVertex, kStretchFragment) {
    glGenVertexArrays(1, &vao_);
}

ScaledView::~ScaledView() {
    Release();
    glDeleteVertexArrays(1, &vao_);
}

// Zeroing the names and the size lets this run again before anything is remade, since GL ignores
// the name 0 when deleting.
void ScaledView::Release() {
    drawn_.Release();
    glDeleteFramebuffers(1, &resolved_);
    glDeleteTextures(1, &texture_);
    resolved_ = texture_ = 0;
    width_ = height_ = 0;
}

void ScaledView::Resize(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    drawn_.Make(width, height);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so
    // without this line it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at the border from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
}

void ScaledView::Begin(int width, int height) {
    if (width != width_ || height != height_) Resize(width, height);
    // Bound after Resize, which leaves the resolve framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
    glViewport(0, 0, width, height);
}

void ScaledView::End(GLuint target, int targetWidth, int targetHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // Source and destination rectangles are equal because a multisampled blit cannot scale; the
    // stretch is left to the triangle.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetWidth, targetHeight);
    // The triangle must cover every pixel, whatever depth or blend state the view left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(program_.Uniform("u_view"), 0);
    glBindVertexArray(vao_);
    // No vertex buffer is needed: gl_VertexID 0, 1 and 2 give the positions (-1, -1), (3, -1) and
    // (-1, 3), and v_uv runs from 0 to 1 across the visible part.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace platform
