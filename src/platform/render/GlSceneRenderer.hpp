#pragma once
// Internal to platform/render: includes GL.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/FrameStats.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/GlMeshCache.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/render/SceneBatcher.hpp"
#include "platform/render/ShadowMap.hpp"

namespace platform {

class Scene;
class Camera;
class DirectionalLight;
class GlParticleRenderer;

// Draws a scene's renderers: the sun's shadow pass, then opaque and transparent batches, each
// batch one instanced draw. Owns its GL objects; the context must be current for every call.
class GlSceneRenderer {
public:
    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Clears and draws into the bound framebuffer, whose size is width x height pixels.
    void Draw(Scene& scene, int width, int height, FrameStats& stats);

private:
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::mat4 cullProjection{1.0f};  // the view volume cut off where the fog is complete
        glm::mat4 view{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        const Camera* camera = nullptr;
        const DirectionalLight* sun = nullptr;
        glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    };

    View MakeView(Scene& scene, float aspect) const;
    void StageInstances();
    void UploadInstances();
    void ShadowPass(const View& view, FrameStats& stats);
    void MainPass(const View& view, FrameStats& stats);
    void SetSceneUniforms(const View& view);
    void UseMaterial(const Material& material);
    std::size_t BatchIndex(const DrawBatch* batch) const;
    void DrawInstanced(const platform::DrawBatch& batch, std::size_t offset, std::size_t count,
                       FrameStats& stats, bool shadow);
    void DrawSkinned(const SkinnedDraw& draw, std::size_t offset, FrameStats& stats, bool shadow);

    GlProgram program_;
    GlProgram shadowProgram_;
    GLint colorUniform_ = -1;
    GLint emissionUniform_ = -1;
    GlMeshCache meshes_;
    ShadowMap shadowMap_;
    SceneBatcher batcher_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<glm::mat4> staging_;
    // Where each batch's visible and caster matrices start in the instance buffer, in matrices.
    std::vector<std::size_t> visibleOffset_, casterOffset_;
    std::size_t skinnedOffset_ = 0;
    long frames_ = 0;
    std::unique_ptr<GlParticleRenderer> particles_;
};

}  // namespace platform
