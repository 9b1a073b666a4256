/*
 * Builds and frees a framebuffer whose colour and depth buffers share one size and sample count,
 * as completeness requires.
 */
#include "platform/render/GlMultisampled.hpp"

#include <algorithm>

namespace platform {

// Leaves the new framebuffer bound, also on failure, when Release still has to free the objects.
// Call Release before making it again, as the old names are overwritten.
bool GlMultisampled::Make(int width, int height) {
    constexpr GLint kMostSamples = 4;
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // A context offering 8 samples gets 4; one offering 2 gets 2.
    samples = std::clamp<GLint>(samples, 0, kMostSamples);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlMultisampled::Release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    // GL ignores deletes of name 0, so a second Release does nothing.
    framebuffer = colour = depth = 0;
}

}  // namespace platform
