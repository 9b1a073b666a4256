/*
 * Turns a vertex and a fragment source into one linked GL program, or throws with the driver's
 * log. The constructor compiles both stages through Compile, links them and drops the stage
 * objects. Each failure path deletes the GL objects made so far, because the destructor does not
 * run for a constructor that throws.
 */
#include "platform/render/GlProgram.hpp"

#include <stdexcept>
#include <vector>

#include "platform/render/GlDialect.hpp"

namespace platform {

GLuint GlProgram::Compile(GLenum stage, const char* source) const {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {GlDialect::ShaderHeader(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length counts the closing zero and may be 0; a single zero char still gives data() a
        // valid empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name_ + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log.data());
    }
    return shader;
}

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error("shader '" + name_ + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

}  // namespace platform
