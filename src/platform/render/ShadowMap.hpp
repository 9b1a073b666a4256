#pragma once
// Internal to platform/render: includes GL.
#include <glm/glm.hpp>

#include "platform/render/Gl.hpp"

namespace platform {

// The sun's depth map: a square depth texture and its framebuffer, and the light's
// view-projection that covers the part of the street near the camera. Owns the GL objects.
class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the light's box around `focus`, `radius` units each way, snapped to whole texels so
    // shadows do not crawl as the camera moves.
    void Fit(glm::vec3 sunDirection, glm::vec3 focus, float radius);
    void BeginPass();  // binds the depth target, clears it
    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    const glm::mat4& viewProjection() const { return viewProjection_; }

private:
    int size_;
    GLuint texture_ = 0, framebuffer_ = 0;
    glm::mat4 viewProjection_{1.0f};
};

}  // namespace platform
