#pragma once
// Internal to platform/render: includes GL.
#include "platform/render/Gl.hpp"

namespace platform {

// A multisampled framebuffer of a colour and a depth renderbuffer, drawn into and then resolved
// by a blit. Owns its GL objects, made and released with their context current.
struct GlMultisampled {
    GLuint framebuffer = 0, colour = 0, depth = 0;

    // Up to four samples, as many as the context has; false when the framebuffer is incomplete.
    bool Make(int width, int height);
    void Release();
};

}  // namespace platform
