#include "content/ArtStreet.hpp"

#include <cmath>
#include <map>

#include "content/ArtPalette.hpp"
#include "content/ArtShapes.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;
using platform::MeshBuilder;
using P = ArtPalette;
using S = ArtShapes;

constexpr float kMark = 0.012f;  // height of painted markings above the asphalt

// Paint on a flat surface is a pane, two triangles: nothing of it is seen from the side.
void Paint(MeshBuilder& b, float width, float depth, glm::vec3 centre, vec4 colour) {
    b.AddPlane(width, depth, S::At(centre), colour);
}

void AddMarkings(MeshBuilder& b, float length) {
    for (float x : {-0.14f, 0.14f}) Paint(b, 0.1f, length, {x, kMark, length / 2}, P::kLaneYellow);
    for (float x : {-5.55f, 5.55f}) Paint(b, 0.14f, length, {x, kMark, length / 2}, P::kLaneWhite);
    // Dashes keep a 4-unit rhythm from z = 0, so blocks of whole lengths join seamlessly.
    for (float z = 1; z + 2 <= length; z += 4) {
        for (float x : {-2.9f, 2.9f}) Paint(b, 0.12f, 2, {x, kMark, z + 1}, P::kLaneWhite);
    }
}

void AddPatches(MeshBuilder& b, float length) {
    const auto seed = static_cast<std::uint32_t>(length * 10);
    for (std::uint32_t i = 0; i < 3; ++i) {
        const float x = -4.5f + 9 * S::Unit(seed, i * 4);
        const float z = 2 + (length - 4) * S::Unit(seed, i * 4 + 1);
        const vec3 size(1.2f + 1.5f * S::Unit(seed, i * 4 + 2), 0.004f, 1 + 2 * S::Unit(seed, i * 4 + 3));
        Paint(b, size.x, size.z, {x, 0.004f, z}, P::kAsphaltPatch);
    }
}

void AddSidewalk(MeshBuilder& b, float side, float length) {
    const float kerbX = side * (ArtStreet::kRoadHalfWidth + 0.15f);
    b.AddBox({0.3f, 0.28f, length}, S::At({kerbX, 0.04f, length / 2}), P::kKerb);
    Paint(b, 0.3f, length, {kerbX, 0.181f, length / 2}, S::Shade(P::kKerb, 1.12f));
    const float inner = ArtStreet::kRoadHalfWidth + 0.3f;
    const float width = ArtStreet::kFacadeX + 1 - inner;
    const float centre = side * (inner + width / 2);
    b.AddBox({width, 0.25f, length}, S::At({centre, ArtStreet::kSidewalkTop - 0.125f, length / 2}),
             P::kSidewalk);
    for (float z = 2; z < length - 0.01f; z += 2) {
        Paint(b, width, 0.06f, {centre, ArtStreet::kSidewalkTop + 0.004f, z}, P::kSidewalkJoint);
    }
    Paint(b, 0.06f, length, {side * (inner + 1.6f), ArtStreet::kSidewalkTop + 0.004f, length / 2},
          P::kSidewalkJoint);
}

ArtStreet::MeshPtr MakeRoad(float length) {
    MeshBuilder b("road");
    b.AddBox({2 * ArtStreet::kRoadHalfWidth, 0.1f, length}, S::At({0, -0.05f, length / 2}), P::kAsphalt);
    AddPatches(b, length);
    AddMarkings(b, length);
    for (float side : {-1.0f, 1.0f}) AddSidewalk(b, side, length);
    return b.Build();
}

void AddStripedPost(MeshBuilder& b, float x) {
    b.AddBox({0.7f, 0.3f, 0.7f}, S::At({x, 0.15f, 0}), P::kDarkMetal);
    for (int i = 0; i < 10; ++i) {
        const vec4 colour = (i % 2) ? P::kWhite : P::kRed;
        b.AddBox({0.45f, 0.5f, 0.45f}, S::At({x, 0.55f + 0.5f * static_cast<float>(i), 0}), colour);
    }
    b.AddCylinder(0.04f, 0.04f, 1.2f, 4, S::At({x, 5.9f, 0}), P::kDarkMetal);
    b.AddBox({0.03f, 0.5f, 0.8f}, S::At({x, 6.2f, 0.4f}), P::kYellow);  // flag
}

void AddBanner(MeshBuilder& b) {
    b.AddBox({13.6f, 1.5f, 0.3f}, S::At({0, 5.3f, 0}), P::kDarkMetal);
    constexpr int kColumns = 17;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const vec4 colour = ((row + col) % 2) ? P::kBlack : P::kWhite;
            const float x = -6.4f + 0.8f * static_cast<float>(col);
            const float y = 4.95f + 0.7f * static_cast<float>(row);
            b.AddBox({0.8f, 0.7f, 0.34f}, S::At({x, y, 0}), colour);
        }
    }
}

}  // namespace

ArtStreet::MeshPtr ArtStreet::Road(float length) {
    static std::map<int, MeshPtr> cache;
    const int key = static_cast<int>(std::lround(length * 100));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeRoad(length)).first;
    return it->second;
}

ArtStreet::MeshPtr ArtStreet::Zebra() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("zebra");
        for (int i = 0; i < 7; ++i) {
            const float x = -5.1f + 1.7f * static_cast<float>(i);
            Paint(b, 0.95f, 3, {x, kMark * 1.5f, 0}, P::kLaneWhite);
        }
        return b.Build();
    }();
    return mesh;
}

ArtStreet::MeshPtr ArtStreet::LampPost() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("lamp post");
        b.AddCylinder(0.2f, 0.16f, 0.5f, 8, S::At({0, 0.25f, 0}), P::kDarkMetal);
        b.AddCylinder(0.08f, 0.06f, 5.2f, 6, S::At({0, 2.9f, 0}), P::kDarkMetal);
        b.AddBox({1.7f, 0.1f, 0.1f}, S::At({-0.8f, 5.45f, 0}), P::kDarkMetal);
        b.AddBox({0.7f, 0.2f, 0.38f}, S::At({-1.55f, 5.4f, 0}), P::kDarkMetal);
        b.AddBox({0.6f, 0.06f, 0.3f}, S::At({-1.55f, 5.28f, 0}), P::kLampLight);
        return b.Build();
    }();
    return mesh;
}

ArtStreet::MeshPtr ArtStreet::Tree() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("tree");
        b.AddBox({1.3f, 0.02f, 1.3f}, S::At({0, 0.01f, 0}), P::kSoil);
        b.AddCylinder(0.17f, 0.12f, 2.4f, 6, S::At({0, 1.2f, 0}), P::kBark);
        b.AddCylinder(0.6f, 1.4f, 0.9f, 7, S::At({0, 2.35f, 0}), P::kLeafDark);
        b.AddCylinder(1.4f, 1.1f, 0.8f, 7, S::At({0, 3.2f, 0}, {0, 25, 0}), P::kLeaf);
        b.AddCylinder(1.1f, 0.25f, 0.9f, 7, S::At({0, 4.05f, 0}, {0, 50, 0}), S::Shade(P::kLeaf, 1.1f));
        return b.Build();
    }();
    return mesh;
}

ArtStreet::MeshPtr ArtStreet::FinishArch() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("finish arch");
        for (float x : {-6.6f, 6.6f}) AddStripedPost(b, x);
        AddBanner(b);
        for (int i = 0; i < 24; ++i) {
            const float x = -5.75f + 0.5f * static_cast<float>(i);
            for (int row = 0; row < 2; ++row) {
                const vec4 colour = ((i + row) % 2) ? P::kBlack : P::kWhite;
                Paint(b, 0.5f, 0.5f, {x, kMark * 2, row ? 0.25f : -0.25f}, colour);
            }
        }
        return b.Build();
    }();
    return mesh;
}

}  // namespace content
