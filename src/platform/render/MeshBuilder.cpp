/*
 * Collects simple shapes and whole meshes into one set of vertex arrays, then hands them over as
 * an immutable Mesh. Boxes, cylinders and planes reduce to polygons passed to AddFace, which
 * transforms them, drops degenerate ones and gives each its own flat normal. Add instead copies an
 * existing mesh and keeps its normals. Both paths store vertices through PushVertex, which also
 * notes whether colours or bones are needed at all. Build empties the builder, so it can start on
 * another mesh.
 */
#include "platform/render/MeshBuilder.hpp"

#include <cassert>
#include <cmath>

namespace platform {
namespace {

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// A mirroring transform turns faces inside out; their corners must then run the other way.
bool Mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }

// The assert vanishes in builds with NDEBUG, which would leave the parameter unused.
void CheckBone([[maybe_unused]] int bone) {
    assert(bone >= 0 && bone < Mesh::kMaxBones && "bone index out of range");
}

}  // namespace

// The four arrays grow together, so one index addresses the same vertex in each. The flags
// remember whether any vertex strayed from white or bone 0, which Build uses to drop arrays that
// say nothing.
void MeshBuilder::PushVertex(glm::vec3 position, glm::vec3 normal, glm::vec4 color, int bone) {
    positions_.push_back(position);
    normals_.push_back(normal);
    colors_.push_back(color);
    bones_.push_back(static_cast<std::uint8_t>(bone));
    anyColor_ = anyColor_ || color != glm::vec4(1.0f);
    anyBone_ = anyBone_ || bone != 0;
}

// Takes at most 8 corners of a flat, convex polygon, since it is cut into a fan. Their order sets
// the facing by the right-hand rule: counter-clockwise as seen from the front. Vertices are not
// shared with neighbouring faces, so edges stay sharp.
void MeshBuilder::AddFace(const glm::vec3* corners, int count, const glm::mat4& transform, glm::vec4 color,
                          int bone) {
    // Corners that coincide (a cone's tip) would make zero-area triangles; keep one of each.
    glm::vec3 world[8];
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p = Apply(transform, corners[i]);
        // Only neighbours are compared. For a cone with radiusTop 0, the side's two top corners
        // meet and the quad becomes a triangle.
        if (kept > 0 && glm::distance(p, world[kept - 1]) < 1e-7f) continue;
        world[kept++] = p;
    }
    // The last corner also neighbours the first, a pair the loop does not compare.
    if (kept > 1 && glm::distance(world[0], world[kept - 1]) < 1e-7f) --kept;
    count = kept;
    if (count < 3) return;
    if (Mirrors(transform)) {
        for (int i = 0; i < count / 2; ++i) std::swap(world[i], world[count - 1 - i]);
    }
    // Newell's method: the area-weighted normal of the whole polygon.
    glm::vec3 normal(0.0f);
    // For a unit square on the ground the sum is (0, 2, 0): its direction is the normal and its
    // length twice the area.
    for (int i = 0; i < count; ++i) normal += glm::cross(world[i], world[(i + 1) % count]);
    const float length = glm::length(normal);
    if (length < 1e-12f) return;  // zero-area face
    normal /= length;
    // Taken before the vertices are pushed, so it is the index of this face's first corner.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    for (int i = 0; i < count; ++i) PushVertex(world[i], normal, color, bone);
    // A quad becomes the triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.insert(indices_.end(), {base, base + static_cast<std::uint32_t>(i),
                                         base + static_cast<std::uint32_t>(i + 1)});
    }
}

MeshBuilder& MeshBuilder::AddBox(glm::vec3 size, const glm::mat4& transform, glm::vec4 color, int bone,
                                 unsigned faces) {
    CheckBone(bone);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 corners[6][4] = {
        // in the order of BoxFace
        {{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}},      // +x
        {{-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}},  // -x
        {{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}},      // +y
        {{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}},  // -y
        {{h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}},      // +z
        {{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}},  // -z
    };
    for (int i = 0; i < 6; ++i) {
        // Bit i keeps face i: a mask of 5, bits 0 and 2, gives only +x and +y.
        if (faces & (1u << i)) AddFace(corners[i], 4, transform, color, bone);
    }
    return *this;
}

// The axis is y and the middle sits at the origin. A radius of 0 at one end makes a cone.
MeshBuilder& MeshBuilder::AddCylinder(float radiusBottom, float radiusTop, float height, int segments,
                                      const glm::mat4& transform, glm::vec4 color, int bone) {
    CheckBone(bone);
    assert(segments >= 3 && segments <= 64 && "a cylinder needs 3 to 64 sides");
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        // Counter-clockwise seen from above (+y).
        const float a = -6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        bottom.emplace_back(radiusBottom * c, y0, radiusBottom * s);
        top.emplace_back(radiusTop * c, y1, radiusTop * s);
    }
    for (int i = 0; i < segments; ++i) {
        // Wraps round, so the last side joins back to corner 0.
        const int j = (i + 1) % segments;
        // Running from j back to i makes the side face outwards.
        const glm::vec3 side[4] = {bottom[j], top[j], top[i], bottom[i]};
        AddFace(side, 4, transform, color, bone);
    }
    // Caps as fans around a centre, so large side counts stay within AddFace's corner limit.
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        const glm::vec3 up[3] = {glm::vec3(0, y1, 0), top[i], top[j]};
        // The opposite order to the upper cap, so that this one faces down.
        const glm::vec3 down[3] = {glm::vec3(0, y0, 0), bottom[j], bottom[i]};
        if (radiusTop > 0) AddFace(up, 3, transform, color, bone);
        if (radiusBottom > 0) AddFace(down, 3, transform, color, bone);
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddPlane(float width, float depth, const glm::mat4& transform, glm::vec4 color,
                                   int bone) {
    CheckBone(bone);
    const float hx = width * 0.5f, hz = depth * 0.5f;
    // Wound to face +y; there is no underside.
    const glm::vec3 face[4] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
    AddFace(face, 4, transform, color, bone);
    return *this;
}

// A given tint multiplies the mesh's own colours, and a given bone replaces its bone indices for
// every vertex copied.
MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const glm::mat4& transform, std::optional<glm::vec4> tint,
                              std::optional<int> bone) {
    if (bone) CheckBone(*bone);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must be invertible, so no
    // axis may be scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto base = static_cast<std::uint32_t>(positions_.size());
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        glm::vec4 color = mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[i];
        if (tint) color *= *tint;
        const int b = bone ? *bone : (mesh.bones().empty() ? 0 : mesh.bones()[i]);
        PushVertex(Apply(transform, mesh.positions()[i]), glm::normalize(normalMatrix * mesh.normals()[i]),
                   color, b);
    }
    const bool flip = Mirrors(transform);
    const auto& src = mesh.indices();
    for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
        // The source indices count from 0, so they are shifted past the vertices already here. A
        // mirroring transform swaps the last two corners, 0 1 2 becoming 0 2 1, to keep the face
        // turned outwards.
        indices_.push_back(base + src[t]);
        indices_.push_back(base + src[flip ? t + 2 : t + 1]);
        indices_.push_back(base + src[flip ? t + 1 : t + 2]);
    }
    return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
    // Mesh reads an empty array as all white, or all bone 0, so nothing is lost.
    if (!anyColor_) colors_.clear();
    if (!anyBone_) bones_.clear();
    auto mesh = std::make_shared<const Mesh>(name_, std::move(positions_), std::move(normals_),
                                             std::move(indices_), std::move(colors_), std::move(bones_));
    // Moved-from vectors are valid but may hold anything, so they are cleared before reuse. The
    // name is copied and stays for the next mesh.
    positions_.clear();
    normals_.clear();
    indices_.clear();
    colors_.clear();
    bones_.clear();
    anyColor_ = anyBone_ = false;
    return mesh;
}

std::shared_ptr<const Mesh> MeshBuilder::Box(glm::vec3 size, glm::vec4 color) {
    // The temporary builder lives until the end of the statement, so chaining on the reference it
    // returns works.
    return MeshBuilder("box").AddBox(size, glm::mat4(1.0f), color).Build();
}

std::shared_ptr<const Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, glm::vec4 color) {
    return MeshBuilder("cylinder")
        .AddCylinder(radius, radius, height, segments, glm::mat4(1.0f), color)
        .Build();
}

std::shared_ptr<const Mesh> MeshBuilder::Plane(float width, float depth, glm::vec4 color) {
    return MeshBuilder("plane").AddPlane(width, depth, glm::mat4(1.0f), color).Build();
}

}  // namespace platform
