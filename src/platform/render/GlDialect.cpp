/*
 * Gives the renderer the opening lines of its shaders and a check of the context version, with one
 * pair of definitions chosen at compile time for the browser and one for desktop GL.
 */
#include "platform/render/GlDialect.hpp"

#include "platform/render/Gl.hpp"

namespace platform {

#ifdef __EMSCRIPTEN__

// GLSL ES has no default precision for fragment floats or shadow samplers, so they are set here
// once for every shader.
const char* GlDialect::ShaderHeader() {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

Status GlDialect::CheckContext() {
    // The canvas only ever asks for WebGL2; this catches a browser that handed back less.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null without a usable context, which is reported as an error too.
    if (!version || std::string(version).find("WebGL 2") == std::string::npos)
        return Status::Error(std::string("the browser offers no WebGL2 (") +
                             (version ? version : "no version") + ")");
    return Status::Ok();
}

#else

const char* GlDialect::ShaderHeader() { return "#version 330 core\n"; }

Status GlDialect::CheckContext() {
    // epoxy reports major times ten plus minor: 3.2 gives 32 and fails, 3.3 gives 33 and passes.
    if (epoxy_gl_version() < 33) return Status::Error("the GL context is older than OpenGL 3.3");
    return Status::Ok();
}

#endif

}  // namespace platform
