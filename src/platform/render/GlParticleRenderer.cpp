/*
 * Draws the particles of a scene's effects as soft round discs that face the camera, in one
 * instanced call. Each Draw gathers the visible particles into a staging list, streams it to the
 * instance buffer and lets the vertex shader spread six shared corners around each centre. The
 * staging list and the buffer capacity are kept between calls to avoid reallocating.
 */
#include "platform/render/GlParticleRenderer.hpp"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.hpp"
#include "platform/effects/EffectsSystem.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/render/GlAttributes.hpp"

namespace platform {
namespace {

// Corners run from -1 to 1 and are scaled by half the size, so size is the full width. For size 2,
// corner (1, -1) lands one unit right of and one below the centre.
const char* const kVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_positionSize;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_colour;
void main() {
    vec3 world = a_positionSize.xyz + (u_right * a_corner.x + u_up * a_corner.y) * (a_positionSize.w * 0.5);
    v_corner = a_corner;
    v_colour = a_colour;
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 v_corner;
in vec4 v_colour;
out vec4 o_color;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, length(v_corner));
    if (edge <= 0.0) discard;
    o_color = vec4(v_colour.rgb, v_colour.a * edge);
}
)";

}  // namespace

// The corners form two triangles and never change. They advance per vertex, while position, size
// and colour advance once per instance.
GlParticleRenderer::GlParticleRenderer() : program_("particles", kVertex, kFragment) {
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    GlFloatAttribute(0, 2, 2 * sizeof(float), 0);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // One vec4 reads position and size together, so Instance must begin with three position floats
    // followed directly by size.
    GlFloatAttribute(1, 4, sizeof(Instance), 0, true);
    GlFloatAttribute(2, 4, sizeof(Instance), offsetof(Instance, colour), true);
    glBindVertexArray(0);
}

GlParticleRenderer::~GlParticleRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instances_);
}

void GlParticleRenderer::Draw(Scene& scene, const glm::mat4& viewProjection, const glm::mat4& view,
                              FrameStats& stats) {
    const EffectsSystem* effects = scene.GetSystem<EffectsSystem>();
    if (!effects) return;
    staging_.clear();
    for (const ParticleEffect* effect : effects->particleEffects()) {
        for (const Particle& p : effect->particles()) {
            // Particles with no size or no opacity would add nothing to the picture, so they are
            // not uploaded.
            if (p.size > 0 && p.colour.a > 0) staging_.push_back({p.position, p.size, p.colour});
        }
    }
    if (staging_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = staging_.size() * sizeof(Instance);
    // Reserving double the need means a slowly growing particle count does not raise the capacity
    // every frame.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

    program_.Use();
    glUniformMatrix4fv(program_.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The camera's axes in world space are the rows of the view's rotation.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    // glm indexes the column first, so holding the second index at 1 walks along row 1.
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    glUniform3fv(program_.Uniform("u_right"), 1, glm::value_ptr(right));
    glUniform3fv(program_.Uniform("u_up"), 1, glm::value_ptr(up));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles leave the depth buffer untouched, so the faded rim of one cannot cut a hole in
    // another drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(staging_.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    // Has to be restored: while the mask is off, even clearing the depth buffer has no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace platform
