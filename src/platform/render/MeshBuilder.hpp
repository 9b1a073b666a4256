#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Mesh.hpp"

namespace platform {

// Builds low-poly, flat-shaded meshes: every face gets its own vertices and face normal, so a
// merged model (a character, a lamp post) is one Mesh and one draw. Each Add* call places a
// part with a transform, a vertex colour (multiplied with the material colour) and the bone
// it follows when skinned. The builder owns its arrays until Build() hands them to a Mesh.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = "mesh") : name_(std::move(name)) {}

    // The sides of a box by their outward normal in the box's own frame: a box that stands on
    // something, or against a wall, can leave out the sides nobody sees.
    enum BoxFace : unsigned {
        kPosX = 1,
        kNegX = 2,
        kPosY = 4,
        kNegY = 8,
        kPosZ = 16,
        kNegZ = 32,
        kAllFaces = 63,
        kSides = kPosX | kNegX | kPosZ | kNegZ  // upright: no top or bottom
    };

    // A box of this size centred on the origin of `transform`, with the `faces` asked for.
    MeshBuilder& AddBox(glm::vec3 size, const glm::mat4& transform = glm::mat4(1.0f),
                        glm::vec4 color = glm::vec4(1.0f), int bone = 0, unsigned faces = kAllFaces);
    // A vertical prism with `segments` sides (3 or more), base at y = -height/2, top at
    // +height/2; different radii make a cone or a frustum (a radius of 0 a point).
    MeshBuilder& AddCylinder(float radiusBottom, float radiusTop, float height, int segments,
                             const glm::mat4& transform = glm::mat4(1.0f), glm::vec4 color = glm::vec4(1.0f),
                             int bone = 0);
    // A flat rectangle in the xz plane, facing +y.
    MeshBuilder& AddPlane(float width, float depth, const glm::mat4& transform = glm::mat4(1.0f),
                          glm::vec4 color = glm::vec4(1.0f), int bone = 0);
    // Copies another mesh through a transform; `tint` multiplies its colours, `bone` overrides
    // its bone indices.
    MeshBuilder& Add(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f),
                     std::optional<glm::vec4> tint = std::nullopt, std::optional<int> bone = std::nullopt);

    std::size_t vertexCount() const { return positions_.size(); }
    // Makes the mesh; the builder is empty afterwards.
    std::shared_ptr<const Mesh> Build();

    static std::shared_ptr<const Mesh> Box(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
    static std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments,
                                                glm::vec4 color = glm::vec4(1.0f));
    static std::shared_ptr<const Mesh> Plane(float width, float depth, glm::vec4 color = glm::vec4(1.0f));

private:
    // A flat polygon (convex, counter-clockwise seen from outside) as a triangle fan.
    void AddFace(const glm::vec3* corners, int count, const glm::mat4& transform, glm::vec4 color, int bone);
    void PushVertex(glm::vec3 position, glm::vec3 normal, glm::vec4 color, int bone);

    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint8_t> bones_;
    std::vector<std::uint32_t> indices_;
    bool anyColor_ = false;
    bool anyBone_ = false;
};

}  // namespace platform
