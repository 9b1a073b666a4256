/*
 * Draws a scene's widgets over whatever the target already holds, as one blended triangle list.
 * The constructor uploads the font atlas once and ties the vertex layout to a single buffer. Each
 * Draw then sizes the canvas, has the batch rebuild its vertices, streams them into that buffer
 * and maps canvas units to clip space. One fragment shader handles both text and shapes, choosing
 * by the kind stored in each vertex, so nothing has to be rebound between widgets.
 */
#include "platform/render/GlCanvasRenderer.hpp"

#include <chrono>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlAttributes.hpp"
#include "platform/widgets/Canvas.hpp"

namespace platform {
namespace {

// The locations here must match the attribute indices the constructor passes to GlFloatAttribute.
const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_shape;
uniform mat4 u_canvasToClip;
out vec2 v_uv;
out vec4 v_colour;
out vec4 v_shape;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_shape = a_shape;
    gl_Position = u_canvasToClip * vec4(a_position, 0.0, 1.0);
}
)";

// Shapes from their distance functions: a rounded rectangle, or a wheel whose teeth are rounded
// boxes on its rim, each found by turning the point into its nearest tooth's sector. Text: the
// glyph's distance field. Every edge is smoothed over about one screen pixel whatever the size.
const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec4 v_shape;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float alpha;
    if (v_shape.x > 0.5 && v_shape.x < 1.5) {
        float d = texture(u_atlas, v_uv).r;
        float w = max(fwidth(d) * 0.7, 0.01);
        alpha = smoothstep(0.5 - w, 0.5 + w, d);
    } else {
        float d;
        if (v_shape.x > 1.5) {
            float r = min(v_shape.y, v_shape.z);
            float sector = 6.2831853 / v_shape.w;
            float turn = mod(atan(v_uv.y, v_uv.x) + 0.5 * sector, sector) - 0.5 * sector;
            vec2 p = length(v_uv) * vec2(cos(turn), sin(turn));
            vec2 t = abs(p - vec2(0.84 * r, 0.0)) - vec2(0.12 * r, 0.13 * r);
            float tooth = length(max(t, 0.0)) + min(max(t.x, t.y), 0.0) - 0.04 * r;
            d = max(min(length(v_uv) - 0.74 * r, tooth), 0.3 * r - length(v_uv));
        } else {
            vec2 q = abs(v_uv) - (v_shape.yz - v_shape.w);
            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.w;
        }
        float w = max(fwidth(d), 1e-4);
        alpha = 1.0 - smoothstep(-w * 0.5, w * 0.5, d);
    }
    if (alpha <= 0.0) discard;
    o_color = vec4(v_colour.rgb, v_colour.a * alpha);
}
)";

}  // namespace

// Needs a current GL context, since the program is compiled before the body runs.
GlCanvasRenderer::GlCanvasRenderer() : program_("canvas", kVertex, kFragment) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are one byte a texel with no padding. GL's default alignment of 4 would misread
    // an atlas whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasWidth(), font_.atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.atlas().data());
    // There is no mipmap chain, and GL's default minifying filter expects one; without this
    // setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    using V = CanvasBatch::Vertex;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Each attribute remembers the buffer bound at the time of the call, so buffer_ must be bound
    // first. Draw then only needs to bind the vertex array.
    GlFloatAttribute(0, 2, sizeof(V), offsetof(V, position));
    GlFloatAttribute(1, 2, sizeof(V), offsetof(V, uv));
    GlFloatAttribute(2, 4, sizeof(V), offsetof(V, colour));
    GlFloatAttribute(3, 4, sizeof(V), offsetof(V, shape));
    glBindVertexArray(0);
}

// The context that made these objects must still be current here.
GlCanvasRenderer::~GlCanvasRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
    glDeleteTextures(1, &atlas_);
}

void GlCanvasRenderer::Draw(Scene& scene, int width, int height, FrameStats& stats) {
    const auto start = std::chrono::steady_clock::now();
    // Laid out for the target drawn into, so a resized window or a screenshot of another size
    // gets its own layout.
    Canvas& canvas = Canvas::Of(scene);
    canvas.SetScreen({width, height});
    batch_.Collect(scene);
    // Added rather than assigned, because prepareMs also covers other preparation in the frame.
    // The clock stops before the GL work below.
    stats.prepareMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto& vertices = batch_.vertices();
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices.size() * sizeof(CanvasBatch::Vertex);
    // Doubling leaves room to grow: 10,000 bytes against a capacity of 8,000 makes it 20,000. It
    // never shrinks.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage every frame lets the driver keep the old contents for a draw still in flight
    // instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    // The canvas covers the target: canvas units to clip space, x right and y up in both.
    const glm::vec2 extent = canvas.size();
    // Scales 0..extent to 0..2 and then shifts by -1: on a canvas 800 wide, x = 200 becomes 0.5 -
    // 1 = -0.5.
    glm::mat4 toClip(1.0f);
    toClip[0][0] = 2.0f / extent.x;
    toClip[1][1] = 2.0f / extent.y;
    toClip[3][0] = -1.0f;
    toClip[3][1] = -1.0f;

    // glUniform calls write to the program in use, so this comes before them.
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("u_canvasToClip"), 1, GL_FALSE, glm::value_ptr(toClip));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(program_.Uniform("u_atlas"), 0);
    // Widgets overlap by their order in the vertex list, so depth must not decide, and without
    // culling the winding of a quad does not matter.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    // Blending and the depth test are put back for later passes; face culling stays off.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace platform
