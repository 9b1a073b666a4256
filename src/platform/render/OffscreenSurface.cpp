/*
 * Opens a windowless OpenGL context through EGL and renders into framebuffers of its own. Create
 * checks the size, then Context opens display and context and builds two framebuffers: a
 * multisampled one to draw into and a plain one to read from. Present copies the first into the
 * second and ReadPixels reads only the second, so a frame must be presented before it is read or
 * written out. Setup errors travel as strings, empty meaning success, until Create turns them into
 * a Status.
 */
#include "platform/render/OffscreenSurface.hpp"

#ifndef __EMSCRIPTEN__  // the browser build has its own

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

#include "platform/render/GlMultisampled.hpp"
#include "platform/render/PngFile.hpp"

namespace platform {
namespace {

// eglGetError reports on the latest EGL call of this thread, so call this before any other EGL
// function. With code 0x3001 the text reads "eglInitialize failed (EGL error 0x3001)".
std::string EglError(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what,
                  static_cast<unsigned>(eglGetError()));
    return text;
}

// Matches whole names in a space-separated list: looking for "EGL_foo" skips "EGL_foo_bar", since
// an underscore follows the match, and searches on. A null list, which eglQueryString gives on
// failure, holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

// The defaults mark what has not been made yet, so the struct can be destroyed after a setup that
// stopped at any step.
struct OffscreenSurface::Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GlMultisampled multisampled;
    GLuint resolved = 0, colorResolved = 0;

    // Without a context no GL object can exist, so there is nothing to free. Otherwise the context
    // has to be current for the GL deletes, which ignore names still 0. It is unbound before
    // eglDestroyContext because EGL puts off destroying a context that is current.
    ~Context() {
        if (context == EGL_NO_CONTEXT) return;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
        multisampled.Release();
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &colorResolved);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        // The display stays initialised: other surfaces of this process may share it.
    }

    std::string Open() {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // Client extensions can be queried without a display, so support is known before the
        // platform call that depends on it.
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
            return "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); is Mesa's libEGL "
                   "installed?";
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) return EglError("eglGetPlatformDisplay(surfaceless)");
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) return EglError("eglInitialize");
        // Must come before eglCreateContext: EGL's default API is OpenGL ES, and the context is
        // made for whichever API is bound.
        if (!eglBindAPI(EGL_OPENGL_API)) return EglError("eglBindAPI(OpenGL)");
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
        // No config is needed because the context never gets an EGL surface; all drawing goes to
        // framebuffer objects.
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT) return EglError("creating an OpenGL 3.3 core context");
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            return EglError("eglMakeCurrent");
        return {};
    }

    std::string MakeFramebuffers(int width, int height) {
        if (!multisampled.Make(width, height)) return "the offscreen framebuffer is incomplete";
        // The resolve target has the same size as the multisampled one, as a multisample blit
        // cannot scale. It holds colour only, the one thing Present copies.
        glGenRenderbuffers(1, &colorResolved);
        glBindRenderbuffer(GL_RENDERBUFFER, colorResolved);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorResolved);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return "the offscreen resolve framebuffer is incomplete";
        return {};
    }
};

Result<std::unique_ptr<OffscreenSurface>> OffscreenSurface::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return Status::Error("the offscreen size must be 1 to 8192 pixels each way");
    auto context = std::make_unique<Context>();
    std::string error = context->Open();
    if (error.empty()) {
        // epoxy gives the version as ten times major plus minor, so 3.3 is 33. It asks the current
        // context, hence only after Open has succeeded.
        if (epoxy_gl_version() < 33) error = "the GL driver offers version below 3.3";
    }
    if (error.empty()) error = context->MakeFramebuffers(width, height);
    // Returning here destroys `context`, which frees whatever the failed setup had made.
    if (!error.empty()) return Status::Error("no OpenGL for offscreen rendering: " + error);
    // Leave no context current: Mesa refuses a window's GLX context while an EGL one is.
    eglMakeCurrent(context->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return std::unique_ptr<OffscreenSurface>(new OffscreenSurface(width, height, std::move(context)));
}

OffscreenSurface::OffscreenSurface(int width, int height, std::unique_ptr<Context> context)
    : width_(width), height_(height), context_(std::move(context)) {}

// Defaulted here, where Context is a complete type, as unique_ptr needs to delete it.
OffscreenSurface::~OffscreenSurface() = default;

void OffscreenSurface::MakeCurrent() {
    eglMakeCurrent(context_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_->context);
}

unsigned OffscreenSurface::framebuffer() const { return context_->multisampled.framebuffer; }

// Resolves the samples of each pixel into one colour. The multisampled framebuffer is bound again
// at the end, so drawing after this does not land in the resolved picture.
void OffscreenSurface::Present() {
    MakeCurrent();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, context_->multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, context_->resolved);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, context_->multisampled.framebuffer);
}

std::vector<std::uint8_t> OffscreenSurface::ReadPixels() {
    MakeCurrent();
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, context_->resolved);
    // Rows must be packed tightly to fit the buffer: an alignment of 8 would pad a 3-pixel row
    // from 12 to 16 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 3, output row 0 comes from row 2, row 1
    // from row 1 and row 2 from row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    }
    // Blended widgets leave partial alpha behind; the picture itself is opaque.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

Status OffscreenSurface::WritePng(const std::string& path) {
    return PngFile::Write(path, width_, height_, ReadPixels());
}

}  // namespace platform

#endif
