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

void AddSidewalk(MeshBuilder& b, float side, float length, bool near) {
    // Kerb and sidewalk run on into the next stretch, the kerb's top is painted over and the
    // sidewalk's inner side hides behind the kerb: of both, only what faces up and out is left.
    const unsigned road = side > 0 ? MeshBuilder::kNegX : MeshBuilder::kPosX;
    const unsigned houses = side > 0 ? MeshBuilder::kPosX : MeshBuilder::kNegX;
    const float kerbX = side * (ArtStreet::kRoadHalfWidth + 0.15f);
    b.AddBox({0.3f, 0.28f, length}, S::At({kerbX, 0.04f, length / 2}), P::kKerb, 0, road | houses);
    Paint(b, 0.3f, length, {kerbX, 0.181f, length / 2}, S::Shade(P::kKerb, 1.12f));
    const float inner = ArtStreet::kRoadHalfWidth + 0.3f;
    const float width = ArtStreet::kFacadeX + 1 - inner;
    const float centre = side * (inner + width / 2);
    b.AddBox({width, 0.25f, length}, S::At({centre, ArtStreet::kSidewalkTop - 0.125f, length / 2}),
             P::kSidewalk, 0, MeshBuilder::kPosY | houses);
    if (!near) return;
    for (float z = 2; z < length - 0.01f; z += 2) {
        Paint(b, width, 0.06f, {centre, ArtStreet::kSidewalkTop + 0.004f, z}, P::kSidewalkJoint);
    }
    Paint(b, 0.06f, length, {side * (inner + 1.6f), ArtStreet::kSidewalkTop + 0.004f, length / 2},
          P::kSidewalkJoint);
}

ArtStreet::MeshPtr MakeRoad(float length, bool near) {
    MeshBuilder b(near ? "road" : "road far");
    // Only its top shows: the sidewalks and kerbs cover its sides.
    b.AddBox({2 * ArtStreet::kRoadHalfWidth, 0.1f, length}, S::At({0, -0.05f, length / 2}), P::kAsphalt, 0,
             MeshBuilder::kPosY);
    if (near) AddPatches(b, length);
    AddMarkings(b, length);
    for (float side : {-1.0f, 1.0f}) AddSidewalk(b, side, length, near);
    return b.Build();
}

ArtStreet::MeshPtr MakeLampPost(ArtDetail detail) {
    MeshBuilder b(detail == ArtDetail::kNear ? "lamp post" : "lamp post far");
    if (detail == ArtDetail::kNear) {
        b.AddCylinder(0.2f, 0.16f, 0.5f, 8, S::At({0, 0.25f, 0}), P::kDarkMetal);
        b.AddCylinder(0.08f, 0.06f, 5.2f, 6, S::At({0, 2.9f, 0}), P::kDarkMetal);
    } else {
        b.AddBox({0.16f, 5.5f, 0.16f}, S::At({0, 2.75f, 0}), P::kDarkMetal, 0,
                 MeshBuilder::kAllFaces & ~MeshBuilder::kNegY);
    }
    if (detail != ArtDetail::kOutline) b.AddBox({1.7f, 0.1f, 0.1f}, S::At({-0.8f, 5.45f, 0}), P::kDarkMetal);
    b.AddBox({0.7f, 0.2f, 0.38f}, S::At({-1.55f, 5.4f, 0}), P::kDarkMetal);
    return b.Build();
}

// Drawn with a glowing material of its own, so it stays bright in the shade.
ArtStreet::MeshPtr MakeLampLight(ArtDetail detail) {
    MeshBuilder b(detail == ArtDetail::kNear ? "lamp light" : "lamp light far");
    if (detail == ArtDetail::kNear) {
        b.AddBox({0.62f, 0.12f, 0.32f}, S::At({-1.55f, 5.25f, 0}), P::kLampLight);
    } else {
        b.AddPlane(0.6f, 0.3f, S::At({-1.55f, 5.29f, 0}, {180, 0, 0}), P::kLampLight);  // facing down
    }
    return b.Build();
}

ArtStreet::MeshPtr MakeTree(ArtDetail detail) {
    MeshBuilder b(detail == ArtDetail::kNear ? "tree" : "tree far");
    if (detail != ArtDetail::kNear) {
        b.AddBox({0.26f, 2.0f, 0.26f}, S::At({0, 1.0f, 0}), P::kBark, 0, MeshBuilder::kSides);
        b.AddCylinder(1.35f, 0.25f, 2.6f, 6, S::At({0, 3.2f, 0}), P::kLeaf);
        return b.Build();
    }
    b.AddPlane(1.3f, 1.3f, S::At({0, 0.02f, 0}), P::kSoil);
    b.AddCylinder(0.17f, 0.12f, 2.4f, 6, S::At({0, 1.2f, 0}), P::kBark);
    b.AddCylinder(0.6f, 1.4f, 0.9f, 7, S::At({0, 2.35f, 0}), P::kLeafDark);
    b.AddCylinder(1.4f, 1.1f, 0.8f, 7, S::At({0, 3.2f, 0}, {0, 25, 0}), P::kLeaf);
    b.AddCylinder(1.1f, 0.25f, 0.9f, 7, S::At({0, 4.05f, 0}, {0, 50, 0}), S::Shade(P::kLeaf, 1.1f));
    return b.Build();
}

// One mesh per detail of a shape, made on first use.
ArtStreet::MeshPtr Cached(ArtStreet::MeshPtr (&meshes)[3], ArtDetail detail,
                          ArtStreet::MeshPtr (*make)(ArtDetail)) {
    auto& mesh = meshes[static_cast<int>(detail)];
    if (!mesh) mesh = make(detail);
    return mesh;
}

// A post striped red and white in `stripes` bands, on a dark foot, with a flag on top.
void AddStripedPost(MeshBuilder& b, float x, int stripes, bool flagPole) {
    b.AddBox({0.7f, 0.3f, 0.7f}, S::At({x, 0.15f, 0}), P::kDarkMetal, 0,
             MeshBuilder::kAllFaces & ~MeshBuilder::kNegY);
    const float band = 5.0f / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const vec4 colour = (i % 2) ? P::kWhite : P::kRed;
        // Stacked: only the top one shows its top.
        b.AddBox({0.45f, band, 0.45f}, S::At({x, 0.3f + band * (static_cast<float>(i) + 0.5f), 0}), colour, 0,
                 i == stripes - 1 ? MeshBuilder::kSides | MeshBuilder::kPosY : MeshBuilder::kSides);
    }
    if (flagPole) b.AddCylinder(0.04f, 0.04f, 1.2f, 4, S::At({x, 5.9f, 0}), P::kDarkMetal);
    b.AddBox({0.03f, 0.5f, 0.8f}, S::At({x, 6.2f, 0.4f}), P::kYellow);  // flag
}

// The chequered banner, two rows of squares on both faces of the board, which hides their
// edges; from afar, the black squares on a white board.
void AddBanner(MeshBuilder& b, bool near) {
    b.AddBox({13.6f, 1.5f, 0.3f}, S::At({0, 5.3f, 0}), near ? P::kDarkMetal : P::kWhite);
    constexpr int kColumns = 17;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const bool black = (row + col) % 2;
            if (!near && !black) continue;
            const float x = -6.4f + 0.8f * static_cast<float>(col);
            const float y = 4.95f + 0.7f * static_cast<float>(row);
            b.AddBox({0.8f, 0.7f, 0.34f}, S::At({x, y, 0}), black ? P::kBlack : P::kWhite, 0,
                     MeshBuilder::kPosZ | MeshBuilder::kNegZ);
        }
    }
}

ArtStreet::MeshPtr MakeFinishArch(ArtDetail detail) {
    const bool near = detail == ArtDetail::kNear;
    MeshBuilder b(near ? "finish arch" : "finish arch far");
    for (float x : {-6.6f, 6.6f}) AddStripedPost(b, x, near ? 10 : 4, near);
    AddBanner(b, near);
    if (!near) return b.Build();  // the chequered line is flat: a few pixels from afar
    for (int i = 0; i < 24; ++i) {
        const float x = -5.75f + 0.5f * static_cast<float>(i);
        for (int row = 0; row < 2; ++row) {
            const vec4 colour = ((i + row) % 2) ? P::kBlack : P::kWhite;
            Paint(b, 0.5f, 0.5f, {x, kMark * 2, row ? 0.25f : -0.25f}, colour);
        }
    }
    return b.Build();
}

}  // namespace

ArtStreet::MeshPtr ArtStreet::Road(float length, ArtDetail detail) {
    static std::map<std::pair<int, bool>, MeshPtr> cache;
    const bool near = detail == ArtDetail::kNear;
    const std::pair<int, bool> key(static_cast<int>(std::lround(length * 100)), near);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeRoad(length, near)).first;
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

ArtStreet::MeshPtr ArtStreet::LampPost(ArtDetail detail) {
    static MeshPtr meshes[3];
    return Cached(meshes, detail, MakeLampPost);
}

ArtStreet::MeshPtr ArtStreet::LampLight(ArtDetail detail) {
    static MeshPtr meshes[3];
    return Cached(meshes, detail == ArtDetail::kOutline ? ArtDetail::kFar : detail, MakeLampLight);
}

ArtStreet::MeshPtr ArtStreet::LampGlow() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("lamp glow");
        b.AddBox({1.1f, 0.6f, 0.78f}, S::At({-1.55f, 5.32f, 0}), P::kLampLight);
        return b.Build();
    }();
    return mesh;
}

ArtStreet::MeshPtr ArtStreet::Tree(ArtDetail detail) {
    // The far tree is already an outline.
    static MeshPtr meshes[3];
    return Cached(meshes, detail == ArtDetail::kOutline ? ArtDetail::kFar : detail, MakeTree);
}

ArtStreet::MeshPtr ArtStreet::FinishArch(ArtDetail detail) {
    static MeshPtr meshes[3];
    return Cached(meshes, detail == ArtDetail::kOutline ? ArtDetail::kFar : detail, MakeFinishArch);
}

}  // namespace content
