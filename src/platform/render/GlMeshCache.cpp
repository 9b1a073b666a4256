/*
 * Keeps one vertex array with its buffers per mesh serial and hands it out ready for instanced
 * drawing. Bind uploads a mesh the first time it sees its serial, then points the instance
 * attributes at the caller's buffer each time. Sweep has to be called now and then, since an entry
 * outlives its mesh until that happens.
 */
#include "platform/render/GlMeshCache.hpp"

#include <vector>

#include "platform/render/GlAttributes.hpp"

namespace platform {
namespace {

// Interleaved layout of 11 floats. The bone index is stored as a float because GlFloatAttribute
// sets up float attributes only.
struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
    float bone;
};

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [serial, entry] : entries_) Free(entry);
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
}

// A mesh without colours is uploaded white, and one without bones gets bone 0 throughout, so the
// vertex layout is the same for every mesh.
GlMeshCache::Entry GlMeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
    std::vector<Vertex> vertices(mesh->vertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        const glm::vec3 p = mesh->positions()[i], n = mesh->normals()[i];
        const glm::vec4 c = mesh->colors().empty() ? glm::vec4(1.0f) : mesh->colors()[i];
        v = Vertex{{p.x, p.y, p.z},
                   {n.x, n.y, n.z},
                   {c.r, c.g, c.b, c.a},
                   mesh->bones().empty() ? 0.0f : static_cast<float>(mesh->bones()[i])};
    }
    Entry entry;
    // Held weakly, so the cache does not keep the mesh alive and Sweep can tell when it has gone.
    entry.mesh = mesh;
    entry.indexCount = static_cast<GLsizei>(mesh->indices().size());
    glGenVertexArrays(1, &entry.vao);
    glBindVertexArray(entry.vao);
    glGenBuffers(1, &entry.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &entry.indices);
    // The index buffer binding is part of the vertex array's state, so this must happen while
    // entry.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    GlFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    GlFloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    GlFloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    GlFloatAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, bone));
    // A mat4 attribute takes four vec4 slots. Only the enabling and the per-instance step are
    // fixed here; the pointers are left to Bind, as buffer and offset may change per draw.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribDivisor(4 + column, 1);
    }
    return entry;
}

// Leaves the vertex array bound for the caller's draw. The returned reference survives later
// insertions into the map, but not a Sweep that erases the entry.
const GlMeshCache::Entry& GlMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh, GLuint instanceBuffer,
                                            std::size_t instanceOffset) {
    auto it = entries_.find(mesh->serial());
    if (it == entries_.end()) it = entries_.emplace(mesh->serial(), Upload(mesh)).first;
    const Entry& entry = it->second;
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        // The columns lie 16 bytes apart, at 0, 16, 32 and 48 from instanceOffset, and the stride
        // of one matrix leads to the next instance.
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              GlOffset(instanceOffset + column * sizeof(glm::vec4)));
    }
    return entry;
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
