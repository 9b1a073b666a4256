#pragma once
// Internal to platform/render: includes GL.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Gl.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

// GPU copies of meshes: one vertex array per Mesh, made on first use and freed some frames
// after the Mesh itself is gone. Owns the GL buffers; the context must be current.
class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The vertex array of this mesh, with the per-instance matrix attributes (4 to 7) reading
    // `instanceBuffer` from `instanceOffset` bytes on.
    const Entry& Bind(const std::shared_ptr<const Mesh>& mesh, GLuint instanceBuffer,
                      std::size_t instanceOffset);
    // Frees the copies of meshes that no longer exist.
    void Sweep();
    std::size_t size() const { return entries_.size(); }

private:
    Entry Upload(const std::shared_ptr<const Mesh>& mesh);
    static void Free(Entry& entry);

    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace platform
