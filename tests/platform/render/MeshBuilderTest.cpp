/*
 * Checks the triangle meshes that MeshBuilder makes and the arrays that Mesh accepts. Shapes are
 * built whole, with sides left out, merged and through transforms, then held against bounds,
 * counts and normals worked out by hand. ExpectWellFormed holds the geometry checks the shape
 * tests share: it first proves the indices valid, then tests each triangle's winding against its
 * normal. The last test passes Mesh arrays that disagree and gives the builder arguments out of
 * range.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <vector>

#include "platform/render/MeshBuilder.hpp"

namespace {

using platform::Mesh;
using platform::MeshBuilder;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Every triangle's corners run counter-clockwise around its normal (front faces are culled
// otherwise), normals are unit length, and for a solid around `inside` they point away from it.
void ExpectWellFormed(const Mesh& mesh, glm::vec3 inside, bool closedSolid) {
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    ASSERT_EQ(mesh.indices().size() % 3, 0u);
    // Stops here on a bad index, because the loop below reads positions and normals through these
    // indices. ASSERT leaves only this function; the calling test goes on.
    for (std::uint32_t i : mesh.indices()) ASSERT_LT(i, mesh.vertexCount());
    for (const glm::vec3& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < mesh.indices().size(); t += 3) {
        const auto a = mesh.indices()[t], b = mesh.indices()[t + 1], c = mesh.indices()[t + 2];
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // Counter-clockwise corners give a product along the normal: (0,0,0), (1,0,0), (0,1,0)
        // gives (0,0,1). The strict comparison also fails a triangle of no area, whose product is
        // zero.
        EXPECT_GT(glm::dot(face, n[a]), 0.0f) << "triangle " << t / 3 << " winds against its normal";
        if (closedSolid) {
            const glm::vec3 centroid = (p[a] + p[b] + p[c]) / 3.0f;
            // Needs a convex shape around `inside`, but not a complete one: a box with sides left
            // out passes too.
            EXPECT_GT(glm::dot(n[a], centroid - inside), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

struct ShapeCase {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    glm::vec3 min, max;
    std::size_t triangles;
    bool closed;
};

TEST(MeshBuilderTest, ShapesHaveTheirBoundsOutwardNormalsAndValidIndices) {
    // A cylinder has two triangles a side, and each end is a fan of one triangle a side: 4 * 2 + 8
    // for four sides. The cone's zero radius leaves one triangle a side and a single end, 6 + 6.
    // Its six corners include both ends of the x axis, so x reaches 1 but z only sin 60 degrees =
    // 0.866.
    const ShapeCase cases[] = {
        {"box", MeshBuilder::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}, 12, true},
        {"cylinder of 4 sides", MeshBuilder::Cylinder(1, 2, 4), {-1, -1, -1}, {1, 1, 1}, 4 * 2 + 8, true},
        {"cylinder of 12 sides",
         MeshBuilder::Cylinder(0.5f, 3, 12),
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         12 * 2 + 24,
         true},
        {"cone",
         MeshBuilder("cone").AddCylinder(1, 0, 2, 6).Build(),
         {-1, -1, -0.866f},
         {1, 1, 0.866f},
         6 + 6,
         true},
        {"plane", MeshBuilder::Plane(10, 4), {-5, 0, -2}, {5, 0, 2}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.mesh->bounds().min, c.min, "bounds min");
        ExpectNear(c.mesh->bounds().max, c.max, "bounds max");
        EXPECT_EQ(c.mesh->triangleCount(), c.triangles);
        ExpectWellFormed(*c.mesh, glm::vec3(0), c.closed);
        EXPECT_TRUE(c.mesh->colors().empty()) << "white parts need no colour array";
        EXPECT_TRUE(c.mesh->bones().empty()) << "bone 0 everywhere needs no bone array";
    }
}

// A box keeps just the sides asked for, each facing its own way, however it is turned.
TEST(MeshBuilderTest, ABoxCanLeaveOutItsHiddenSides) {
    struct Case {
        const char* name;
        unsigned faces;
        std::vector<glm::vec3> normals;  // of the sides kept, in the box's own frame
    } cases[] = {
        {"top only", MeshBuilder::kPosY, {{0, 1, 0}}},
        {"front and back", MeshBuilder::kPosZ | MeshBuilder::kNegZ, {{0, 0, 1}, {0, 0, -1}}},
        {"all but the bottom",
         MeshBuilder::kAllFaces & ~MeshBuilder::kNegY,
         {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}}},
        {"none", 0, {}},
    };
    const glm::mat4 turned = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder builder;
        builder.AddBox({1, 2, 3}, turned, glm::vec4(1), 0, c.faces);
        if (c.normals.empty()) {
            EXPECT_EQ(builder.Build()->triangleCount(), 0u);
            continue;
        }
        const auto mesh = builder.Build();
        ASSERT_EQ(mesh->triangleCount(), 2 * c.normals.size());
        ExpectWellFormed(*mesh, glm::vec3(0), true);
        for (std::size_t side = 0; side < c.normals.size(); ++side) {
            // Each side has four vertices of its own, so side * 4 is its first, and the normals
            // above must be listed in the order the builder lays its sides. A fourth component of
            // 0 marks a direction, which no translation can shift; this turn takes +z to +x.
            const glm::vec3 expected = glm::vec3(turned * glm::vec4(c.normals[side], 0));
            ExpectNear(mesh->normals()[side * 4], expected, "side normal");
        }
    }
}

TEST(MeshBuilderTest, PlaneFacesUp) {
    auto plane = MeshBuilder::Plane(1, 1);
    for (const glm::vec3& n : plane->normals()) ExpectNear(n, {0, 1, 0}, "plane normal");
}

TEST(MeshBuilderTest, MergedPartsKeepTheirOwnVerticesColoursAndBones) {
    MeshBuilder builder("figure");
    builder.AddBox({1, 1, 1}, glm::translate(glm::mat4(1), {0, 0.5f, 0}), {1, 0, 0, 1}, 0);
    // Read between the two parts, so it is the index of the cylinder's first vertex.
    const std::size_t firstPart = builder.vertexCount();
    builder.AddCylinder(0.25f, 0.25f, 1, 6, glm::translate(glm::mat4(1), {3, 2, 0}), {0, 0, 1, 1}, 2);
    auto mesh = builder.Build();

    // The box spans 0 to 1 in y, the cylinder 1.5 to 2.5 around x = 3, so the largest x comes from
    // the cylinder and the largest z from the box.
    ExpectNear(mesh->bounds().min, {-0.5f, 0, -0.5f}, "merged min");
    ExpectNear(mesh->bounds().max, {3.25f, 2.5f, 0.5f}, "merged max");
    ASSERT_EQ(mesh->colors().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->bones().size(), mesh->vertexCount());
    EXPECT_EQ(mesh->colors()[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh->bones()[0], 0);
    EXPECT_EQ(mesh->colors()[firstPart], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(mesh->bones()[firstPart], 2);
    EXPECT_EQ(builder.vertexCount(), 0u) << "Build empties the builder";
}

// A transform that mirrors, turns or squashes a part must keep its faces outward and its
// corners counter-clockwise.
TEST(MeshBuilderTest, MergingThroughATransformKeepsFacesOutward) {
    auto box = MeshBuilder::Box({1, 2, 3}, {0.5f, 0.5f, 0.5f, 1});
    const glm::vec3 at{5, 1, -2};
    struct Case {
        const char* name;
        glm::mat4 transform;
    } cases[] = {
        {"moved", glm::translate(glm::mat4(1), at)},
        {"turned", glm::rotate(glm::translate(glm::mat4(1), at), 0.7f, glm::vec3(0.3f, 1, 0.2f))},
        {"mirrored", glm::scale(glm::translate(glm::mat4(1), at), {-1, 1, 1})},
        {"squashed",
         glm::scale(glm::rotate(glm::translate(glm::mat4(1), at), 0.5f, glm::vec3(0, 0, 1)), {3, 0.2f, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto merged = MeshBuilder("copy").Add(*box, c.transform, glm::vec4(1, 0.5f, 1, 1), 3).Build();
        EXPECT_EQ(merged->vertexCount(), box->vertexCount());
        EXPECT_EQ(merged->indices().size(), box->indices().size());
        // Scaling applies before the move, so `at` is still the centre. Mirroring x makes the
        // corners (0,0,0), (1,0,0), (0,1,0) run clockwise around a +z normal that stays as it was,
        // so their order has to be reversed. The squash would leave normals 3 or 0.2 long unless
        // they are brought back to unit length.
        ExpectWellFormed(*merged, at, true);
        EXPECT_EQ(merged->colors()[0], glm::vec4(0.5f, 0.25f, 0.5f, 1)) << "tint multiplies";
        EXPECT_EQ(merged->bones()[0], 3);
    }
}

TEST(MeshBuilderTest, SecondPartIndicesPointAtItsOwnVertices) {
    MeshBuilder builder;
    builder.AddPlane(1, 1).AddPlane(1, 1, glm::translate(glm::mat4(1), {0, 5, 0}));
    auto mesh = builder.Build();
    ASSERT_EQ(mesh->triangleCount(), 4u);
    // A plane is 4 vertices and 6 indices, so entries 6 to 11 belong to the second one and must be
    // shifted by 4. Unshifted, they would draw the first plane again, at y = 0.
    for (std::size_t i = 6; i < 12; ++i) {
        EXPECT_GE(mesh->indices()[i], 4u);
        EXPECT_FLOAT_EQ(mesh->positions()[mesh->indices()[i]].y, 5.0f);
    }
}

TEST(MeshTest, InconsistentArraysAreRejected) {
    const std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case {
        const char* name;
        std::vector<glm::vec3> normals;
        std::vector<std::uint32_t> indices;
        std::vector<glm::vec4> colors;
        std::vector<std::uint8_t> bones;
    } cases[] = {
        {"too few normals", {{0, 0, 1}}, {0, 1, 2}, {}, {}},
        {"index past the end", three, {0, 1, 3}, {}, {}},
        {"index count not a multiple of 3", three, {0, 1}, {}, {}},
        {"colour count", three, {0, 1, 2}, {glm::vec4(1)}, {}},
        {"bone count", three, {0, 1, 2}, {}, {0, 0}},
        {"bone out of range", three, {0, 1, 2}, {}, {0, 0, Mesh::kMaxBones}},
    };
    for (const auto& c : cases) {
        // Each row breaks one rule; empty colours and bones are allowed. kMaxBones is itself the
        // first number out of range, and it stands last so that the whole array has to be checked.
        EXPECT_THROW(Mesh("bad", three, c.normals, c.indices, c.colors, c.bones), std::invalid_argument)
            << c.name;
    }
    // Shapes are built by the game's own code: a bad call is the programmer's, stopped in debug.
    EXPECT_DEBUG_DEATH(MeshBuilder().AddBox({1, 1, 1}, glm::mat4(1), glm::vec4(1), Mesh::kMaxBones),
                       "bone index out of range");
    // In a release build EXPECT_DEBUG_DEATH just runs the call and expects no death.
    EXPECT_DEBUG_DEATH(MeshBuilder().AddCylinder(1, 1, 1, 2), "3 to 64 sides");
}

}  // namespace
