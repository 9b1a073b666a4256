#pragma once
// Internal to platform/render: includes GL.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/FrameStats.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/GlProgram.hpp"

namespace platform {

class Scene;

// Draws every live particle of the scene's effects as camera-facing soft discs, all effects in
// one instanced draw, blended over the opaque scene. Owns its GL objects.
class GlParticleRenderer {
public:
    GlParticleRenderer();
    ~GlParticleRenderer();
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;

    void Draw(Scene& scene, const glm::mat4& viewProjection, const glm::mat4& view, FrameStats& stats);

private:
    struct Instance {
        glm::vec3 position;
        float size;
        glm::vec4 colour;
    };

    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Instance> staging_;
};

}  // namespace platform
