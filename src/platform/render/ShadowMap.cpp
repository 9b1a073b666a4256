/*
 * Owns a depth-only framebuffer and its texture, and computes the matrix that views a region from
 * the sun. Fit sets that matrix without touching GL, and BeginPass then points drawing at the
 * depth texture. The constructor, BeginPass and the destructor need a current GL context.
 */
#include "platform/render/ShadowMap.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the stored depth, as a
    // sampler2DShadow requires. Linear filtering then blends neighbouring comparison results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so colour output is turned off for both drawing
    // and reading.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Fit(glm::vec3 sunDirection, glm::vec3 focus, float radius) {
    const glm::vec3 dir = glm::normalize(sunDirection);
    // lookAt breaks down when up is parallel to the view direction. A sun straight overhead, dir
    // (0, -1, 0), therefore uses the z axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depth = radius * 4.0f;  // room for tall buildings casting into the box
    // With radius 20, depth is 80 and the eye sits 40 units from the focus, halfway between eye
    // and far plane.
    glm::mat4 view = glm::lookAt(focus - dir * depth * 0.5f, focus, up);
    // Snap the focus to the texel grid in light space.
    const float texel = 2.0f * radius / static_cast<float>(size_);
    glm::vec4 origin = view * glm::vec4(focus, 1.0f);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, depth);
    viewProjection_ = projection * view;
}

// Leaves this framebuffer and viewport set, so the caller must restore its own afterwards. glClear
// obeys the depth mask, so depth writes must be on.
void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform
