#pragma once
// Internal to platform/render: includes GL. Game code never includes this header.
#include <string>

#include "platform/render/Gl.hpp"

namespace platform {

// A linked GLSL program. Owns the GL program object; needs the context it was made in to be
// current when it is used and destroyed.
class GlProgram {
public:
    // Sources carry no #version line: GlDialect::ShaderHeader() goes first. Throws
    // std::runtime_error with the compiler's log when a stage does not compile or link.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum stage, const char* source) const;

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace platform
