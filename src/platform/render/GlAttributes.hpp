#pragma once
#include <cstddef>

#include "platform/render/Gl.hpp"

namespace platform {

// A byte offset into the bound buffer, in the pointer form GL's attribute calls take.
inline void* GlOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Enables float attribute `index` of the bound vertex array, read from the bound array buffer;
// per instance instead of per vertex when asked.
inline void GlFloatAttribute(GLuint index, GLint components, std::size_t stride, std::size_t offset,
                             bool perInstance = false) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          GlOffset(offset));
    if (perInstance) glVertexAttribDivisor(index, 1);
}

}  // namespace platform
