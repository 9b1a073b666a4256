/*
 * Draws one frame of a scene: it picks a camera and a sun, collects the draws, packs their model
 * matrices into one instance buffer and runs the shadow, main and particle passes. Draw fixes the
 * order: the batcher fills its lists, StageInstances records where each list starts,
 * UploadInstances sends the matrices, and the passes turn those starts into byte offsets. The
 * offset arrays run parallel to the batcher's list, so that list must stay unchanged from staging
 * to the last draw. Stage uniforms go to the program in use, so a pass selects its program before
 * it draws.
 */
#include "platform/render/GlSceneRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/GlParticleRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/RenderPoses.hpp"
#include "platform/render/SceneShaders.hpp"

namespace platform {
namespace {

// Fallbacks for a scene without a light or a camera. View holds plain pointers to them, so they
// have to outlive every frame.
const DirectionalLight kDefaultSun;
const Camera kDefaultCamera;
const glm::vec3 kDefaultSunDirection = glm::normalize(glm::vec3(-0.45f, -0.8f, 0.35f));

}  // namespace

GlSceneRenderer::GlSceneRenderer()
    : program_("scene", shaders::kSceneVertex, shaders::kSceneFragment),
      shadowProgram_("shadow", shaders::kSceneVertex, shaders::kShadowFragment),
      particles_(std::make_unique<GlParticleRenderer>()) {
    glGenBuffers(1, &instanceBuffer_);
    // These two are looked up once because UseMaterial sets them for each draw of the main pass; a
    // location stays fixed while the program is not linked again.
    colorUniform_ = program_.Uniform("u_color");
    emissionUniform_ = program_.Uniform("u_emission");
}

// Defined here, where GlParticleRenderer is a complete type, because the unique_ptr member needs
// that to delete it.
GlSceneRenderer::~GlSceneRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

// The first camera and the first light in the render list win; further ones are ignored.
GlSceneRenderer::View GlSceneRenderer::MakeView(Scene& scene, float aspect) const {
    RenderList& list = RenderList::Of(scene);
    View v;
    v.camera = list.cameras().empty() ? &kDefaultCamera : list.cameras().front();
    v.sun = list.lights().empty() ? &kDefaultSun : list.lights().front();
    v.sunDirection =
        list.lights().empty() ? kDefaultSunDirection : glm::normalize(v.sun->transform().forward());
    // Without a listed camera, View's own initial values stand: an identity view, the eye at the
    // origin, looking along +z. Only the lens and colour settings then come from the default
    // camera.
    if (!list.cameras().empty()) {
        v.view = v.camera->viewMatrix();
        v.eye = v.camera->transform().position();
        v.forward = v.camera->transform().forward();
    }
    v.viewProjection = v.camera->projectionMatrix(aspect) * v.view;
    // Past the end of the fog everything is sky-coloured: nothing there needs drawing.
    const Camera& c = *v.camera;
    // With farClip 500 and fog from 40 to 120, culling stops at 120. A fogEnd at or before
    // fogStart leaves the full 500. The drawing projection above keeps farClip either way.
    const float visibleFar = c.fogEnd > c.fogStart ? std::min(c.farClip, c.fogEnd) : c.farClip;
    const float shape = aspect > 0 ? aspect : 1.0f;
    // The far plane stays at least twice as far as the near one, so the frustum keeps some depth
    // when the fog ends very close: near 0.1 and fogEnd 0.15 give a far plane of 0.2.
    v.cullProjection = glm::perspective(glm::radians(c.VerticalFieldOfView(shape)), shape, c.nearClip,
                                        std::max(visibleFar, c.nearClip * 2)) *
                       v.view;
    return v;
}

void GlSceneRenderer::Draw(Scene& scene, int width, int height, FrameStats& stats) {
    GLint target = 0;
    // Read before the shadow pass, so the main pass can bind the caller's framebuffer again
    // whatever was bound in between.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const auto start = std::chrono::steady_clock::now();
    const View view =
        MakeView(scene, static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1));
    // The centre lies one radius ahead of the eye. A shadowDistance of 60 gives a radius of 30
    // around a point 30 ahead, which reaches from the eye to 60 along the view.
    const float radius = view.sun->shadowDistance * 0.5f;
    shadowMap_.Fit(view.sunDirection, view.eye + view.forward * radius, radius);

    RenderPoses& poses = RenderPoses::Of(scene);
    poses.Prepare();
    // Visible draws are tested against the camera's volume and casters against the sun's, so an
    // object outside the view can still throw a shadow into it. The second frustum needs the
    // matrix that Fit has just set.
    batcher_.Collect(RenderList::Of(scene), Frustum(view.cullProjection),
                     Frustum(shadowMap_.viewProjection()), view.eye, &poses);
    StageInstances();
    // Covers the CPU work up to staging and leaves out the upload. It is added to the field, so
    // several Draw calls can share one FrameStats.
    stats.prepareMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    UploadInstances();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (view.sun->shadows) ShadowPass(view, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    const glm::vec4 sky = view.camera->clearColor;
    glClearColor(sky.r, sky.g, sky.b, sky.a);
    // glClear obeys the depth mask: with depth writes off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The camera's view mirrors x (see Camera), so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    MainPass(view, stats);
    glFrontFace(GL_CCW);
    particles_->Draw(scene, view.viewProjection, view.view, stats);

    stats.culled = batcher_.culled();
    // The counter goes up first, so the sweeps fall on frames 300, 600 and so on.
    if (++frames_ % 300 == 0) meshes_.Sweep();
}

// Lays the matrices out batch by batch, visible ones before casters, then the skinned ones. Two
// batches with 3 visible and 2 casters, then 1 and 4, give visible starts 0 and 5, caster starts 3
// and 6, and a skinned start of 10. An object that is both visible and casting has its matrix in
// both ranges.
void GlSceneRenderer::StageInstances() {
    staging_.clear();
    visibleOffset_.clear();
    casterOffset_.clear();
    for (const DrawBatch* batch : batcher_.batches()) {
        visibleOffset_.push_back(staging_.size());
        staging_.insert(staging_.end(), batch->visible.begin(), batch->visible.end());
        casterOffset_.push_back(staging_.size());
        staging_.insert(staging_.end(), batch->casters.begin(), batch->casters.end());
    }
    skinnedOffset_ = staging_.size();
    // Every skinned draw gets a slot, even one that is hidden or casts no shadow, so draw i is
    // found at skinnedOffset_ + i in each pass.
    for (const SkinnedDraw& draw : batcher_.skinned()) staging_.push_back(draw.model);
}

// Capacity is counted in bytes and grows to twice the need: 100 matrices take 6400 bytes and
// reserve 12800, so up to 200 fit before the next growth. Both branches ask for new storage, which
// lets the driver keep the old block for draws still reading it instead of waiting for them.
void GlSceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = staging_.size() * sizeof(glm::mat4);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);  // orphan
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void GlSceneRenderer::ShadowPass(const View& view, FrameStats& stats) {
    (void)view;
    shadowMap_.BeginPass();
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("u_viewProj"), 1, GL_FALSE,
                       glm::value_ptr(shadowMap_.viewProjection()));
    // Rigid batches come first and need skinning off; DrawSkinned turns it on for its own draw and
    // off again.
    glUniform1i(shadowProgram_.Uniform("u_skinned"), 0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    // A closed mesh throws the same shadow from its sunward faces alone, at half the triangles; a
    // lone plane casts only while it faces the sun.
    glFrontFace(GL_CCW);
    const auto& batches = batcher_.batches();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (!batches[i]->casters.empty())
            DrawInstanced(*batches[i], casterOffset_[i], batches[i]->casters.size(), stats, true);
    }
    const auto& skinned = batcher_.skinned();
    for (std::size_t i = 0; i < skinned.size(); ++i) {
        if (skinned[i].castsShadow) DrawSkinned(skinned[i], skinnedOffset_ + i, stats, true);
    }
    glUniform1i(shadowProgram_.Uniform("u_skinned"), 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// glUniform calls act on the program in use, so Use comes first. MainPass relies on this program
// staying current for its materials and skinned draws.
void GlSceneRenderer::SetSceneUniforms(const View& view) {
    program_.Use();
    const DirectionalLight& sun = *view.sun;
    const Camera& camera = *view.camera;
    glUniformMatrix4fv(program_.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(program_.Uniform("u_lightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(shadowMap_.viewProjection()));
    glUniform3fv(program_.Uniform("u_sunDirection"), 1, glm::value_ptr(view.sunDirection));
    const glm::vec3 sunColor = sun.color * sun.intensity;
    glUniform3fv(program_.Uniform("u_sunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(program_.Uniform("u_ambientSky"), 1, glm::value_ptr(sun.ambientSky));
    glUniform3fv(program_.Uniform("u_ambientGround"), 1, glm::value_ptr(sun.ambientGround));
    glUniform1i(program_.Uniform("u_shadows"), sun.shadows ? 1 : 0);
    // The sampler uniform holds a unit number, not a texture name: the 0 set below matches
    // GL_TEXTURE0 here.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glUniform1i(program_.Uniform("u_shadowMap"), 0);
    // One shadow map texel in texture coordinates: a size of 2048 gives 1/2048, about 0.0005.
    glUniform1f(program_.Uniform("u_shadowTexel"), 1.0f / static_cast<float>(shadowMap_.size()));
    glUniform3fv(program_.Uniform("u_eye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(program_.Uniform("u_fogColor"), 1, glm::value_ptr(camera.fogColor));
    glUniform2f(program_.Uniform("u_fog"), camera.fogStart, camera.fogEnd);
    glUniform1i(program_.Uniform("u_skinned"), 0);
}

// Opaque batches and opaque skinned draws go first and fill the depth buffer. Transparent ones are
// skipped in both loops and drawn afterwards from the batcher's blended list, in the order of that
// list.
void GlSceneRenderer::MainPass(const View& view, FrameStats& stats) {
    SetSceneUniforms(view);
    const auto& batches = batcher_.batches();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const auto& batch = *batches[i];
        if (batch.visible.empty() || batch.material->transparent()) continue;
        UseMaterial(*batch.material);
        DrawInstanced(batch, visibleOffset_[i], batch.visible.size(), stats, false);
        ++stats.batches;
        stats.instances += static_cast<int>(batch.visible.size());
    }
    const auto& skinned = batcher_.skinned();
    for (std::size_t i = 0; i < skinned.size(); ++i) {
        if (!skinned[i].visible || skinned[i].material->transparent()) continue;
        UseMaterial(*skinned[i].material);
        DrawSkinned(skinned[i], skinnedOffset_ + i, stats, false);
        ++stats.batches;
        ++stats.instances;
    }
    // Returning here is fine for the particle pass that follows, because blending and the depth
    // mask have not been touched yet.
    if (batcher_.blended().empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but write none, so one of them cannot
    // cut out another that is drawn later behind it.
    glDepthMask(GL_FALSE);
    for (const BlendedDraw& draw : batcher_.blended()) {
        // A null batch marks a skinned draw, and draw.skinned is then its index in the skinned
        // list.
        if (!draw.batch) {
            UseMaterial(*skinned[draw.skinned].material);
            DrawSkinned(skinned[draw.skinned], skinnedOffset_ + draw.skinned, stats, false);
            ++stats.instances;
        } else {
            UseMaterial(*draw.batch->material);
            // draw.first counts from the batch's own visible range: with that range starting at 5,
            // a first of 2 and a count of 3 use matrices 7 to 9.
            DrawInstanced(*draw.batch, visibleOffset_[BatchIndex(draw.batch)] + draw.first, draw.count, stats,
                          false);
            stats.instances += static_cast<int>(draw.count);
        }
        ++stats.batches;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlSceneRenderer::UseMaterial(const Material& material) {
    glUniform4fv(colorUniform_, 1, glm::value_ptr(material.color));
    glUniform3fv(emissionUniform_, 1, glm::value_ptr(material.emission));
}

// A linear search by address. A pointer that is not in the list gives the list's size, which is no
// valid index into visibleOffset_, so pass only batches of the current frame.
std::size_t GlSceneRenderer::BatchIndex(const DrawBatch* batch) const {
    const auto& batches = batcher_.batches();
    return static_cast<std::size_t>(std::find(batches.begin(), batches.end(), batch) - batches.begin());
}

// The offset is in matrices and becomes bytes for Bind. The attributes are pointed at the first
// matrix because this GL call has no argument for a first instance. Triangles count once per
// instance: 36 indices drawn 10 times add 120.
void GlSceneRenderer::DrawInstanced(const platform::DrawBatch& batch, std::size_t offset, std::size_t count,
                                    FrameStats& stats, bool shadow) {
    const auto& entry = meshes_.Bind(batch.mesh, instanceBuffer_, offset * sizeof(glm::mat4));
    glDrawElementsInstanced(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    (shadow ? stats.shadowTriangles : stats.triangles) +=
        static_cast<long>(entry.indexCount / 3) * static_cast<long>(count);
}

// Draws a single instance with its own bone matrices. The program chosen by `shadow` must already
// be in use, since the uniforms go to the current one.
void GlSceneRenderer::DrawSkinned(const SkinnedDraw& draw, std::size_t offset, FrameStats& stats,
                                  bool shadow) {
    const GlProgram& program = shadow ? shadowProgram_ : program_;
    glUniform1i(program.Uniform("u_skinned"), 1);
    // A full set of kMaxBones matrices is read from bones[0] on, however few the mesh uses, so the
    // pose must hold that many in a row.
    glUniformMatrix4fv(program.Uniform("u_bones"), Mesh::kMaxBones, GL_FALSE,
                       glm::value_ptr(draw.pose->bones[0]));
    const auto& entry = meshes_.Bind(draw.mesh, instanceBuffer_, offset * sizeof(glm::mat4));
    glDrawElementsInstanced(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    glUniform1i(program.Uniform("u_skinned"), 0);
    ++stats.drawCalls;
    (shadow ? stats.shadowTriangles : stats.triangles) += entry.indexCount / 3;
}

}  // namespace platform
