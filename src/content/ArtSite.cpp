/*
 * Builds the construction site's meshes from boxes and cylinders; AddStripes and AddLattice append
 * shared pieces to the caller's MeshBuilder. Fixed shapes are made at the first call and kept in
 * statics, while Gantry and Fence keep one mesh per size, and Gantry one per detail as well. Face
 * masks leave out sides that other parts or the ground should hide, so moving or resizing a part
 * can expose a missing face.
 */
#include "content/ArtSite.hpp"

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
using MeshPtr = ArtSite::MeshPtr;

// Diagonal hazard stripes on a board along x: alternating yellow and black blocks, side by side,
// so only the outer two show their ends; without `edges`, only their broad faces.
void AddStripes(MeshBuilder& b, float width, float height, vec3 centre, int count, vec4 a, vec4 c,
                bool edges = true) {
    const float step = width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Centres of equal upright blocks: a width of 12.8 with 16 stripes gives blocks of 0.8,
        // centred from x -6 to 6. Even ones take `a` and odd ones `c`.
        const float x = centre.x - width / 2 + step * (static_cast<float>(i) + 0.5f);
        unsigned faces = MeshBuilder::kPosZ | MeshBuilder::kNegZ;
        if (edges) faces |= MeshBuilder::kPosY | MeshBuilder::kNegY;
        if (edges && i == 0) faces |= MeshBuilder::kNegX;
        if (edges && i == count - 1) faces |= MeshBuilder::kPosX;
        b.AddBox({step, height, 0.12f}, S::At({x, centre.y, centre.z}), (i % 2) ? c : a, 0, faces);
    }
}

// A lattice tower: four corner legs and zig-zag braces, `height` tall, `width` square.
void AddLattice(MeshBuilder& b, float height, float width, vec3 foot, vec4 colour) {
    const float h = width / 2;
    for (float x : {-h, h}) {  // legs: their ends stand on the foot and meet the beam
        for (float z : {-h, h})
            b.AddBox({0.12f, height, 0.12f}, S::At(foot + vec3(x, height / 2, z)), colour, 0,
                     MeshBuilder::kSides);
    }
    // Each brace crosses the full width while rising one unit. For a width of 0.5 that is a tilt
    // of 26.6 degrees and a length of 1.12.
    const float tilt = glm::degrees(std::atan2(width, 1.0f));
    const float brace = std::sqrt(1 + width * width);
    // The thin braces are flat straps: only their broad faces, in the plane of their side.
    for (float y = 0.5f; y + 0.5f <= height; y += 1.0f) {
        // y takes the values 0.5, 1.5, 2.5 and so on, so its whole part counts the braces and the
        // lean flips at each one; that makes their ends meet in a zigzag. A height of 12 gives 12
        // braces per side, and so does 12.4, as a leftover part of a unit gets none.
        const float sign = (static_cast<int>(y) % 2) ? 1.0f : -1.0f;
        for (float z : {-h, h}) {
            b.AddBox({0.06f, brace, 0.06f}, S::At(foot + vec3(0, y, z), {0, 0, sign * tilt}), colour, 0,
                     MeshBuilder::kPosZ | MeshBuilder::kNegZ);
        }
        for (float x : {-h, h}) {
            // On the sides facing x the braces tilt about x instead, and show their x faces.
            b.AddBox({0.06f, brace, 0.06f}, S::At(foot + vec3(x, y, 0), {sign * tilt, 0, 0}), colour, 0,
                     MeshBuilder::kPosX | MeshBuilder::kNegX);
        }
    }
}

// Far, a solid column stands for each lattice tower and the stripes show their broad faces;
// the outline is the columns, the beam and the board.
MeshPtr MakeGantry(float height, ArtDetail detail) {
    // Indexed by the enum's value, so the names must keep the order in which ArtDetail declares
    // its details.
    const char* const names[] = {"gantry", "gantry far", "gantry outline"};
    MeshBuilder b(names[static_cast<int>(detail)]);
    for (float x : {-6.6f, 6.6f}) {
        b.AddBox({0.8f, 0.2f, 0.8f}, S::At({x, 0.1f, 0}), P::kDarkMetal, 0,
                 MeshBuilder::kAllFaces & ~MeshBuilder::kNegY);
        if (detail == ArtDetail::kNear) {
            AddLattice(b, height, 0.5f, {x, 0, 0}, P::kSteel);
        } else {
            // 0.62 is the lattice's outer width, 0.5 between leg centres plus a leg's 0.12, so the
            // tower keeps its size when the detail changes.
            b.AddBox({0.62f, height, 0.62f}, S::At({x, height / 2, 0}), P::kSteel, 0, MeshBuilder::kSides);
        }
    }
    // Centred on `height`, where the towers end, and reaching 0.09 past their outer edges at x
    // 6.91.
    b.AddBox({14, 0.35f, 0.5f}, S::At({0, height, 0}), P::kSteel);
    if (detail == ArtDetail::kOutline) {
        // One box with the same size and place as the striped board, since colours do not matter
        // to a shadow outline.
        b.AddBox({12.8f, 0.3f, 0.12f}, S::At({0, height - 0.3f, 0.2f}), P::kYellow);
    } else {
        AddStripes(b, 12.8f, 0.3f, {0, height - 0.3f, 0.2f}, 16, P::kYellow, P::kBlack,
                   detail == ArtDetail::kNear);
    }
    return b.Build();
}

MeshPtr MakeFence(float length) {
    MeshBuilder b("fence");
    // Posts stand every 2 units from 0. The 0.01 keeps the last one when a length falls just short
    // of a multiple: 9.995 still gets its post at 10, while 9 ends with the post at 8.
    for (float z = 0; z <= length + 0.01f; z += 2) {
        b.AddBox({0.5f, 0.12f, 0.5f}, S::At({0, 0.06f, z}), P::kDarkMetal);
        b.AddBox({0.1f, 1.7f, 0.1f}, S::At({0, 0.85f, z}), P::kSteel);
    }
    // Picks the number of panels nearest to 0.8 long, then stretches them to fill the length
    // exactly: 9 units give 11 panels of 0.82. A length under 0.4 rounds to no panels.
    const int panels = static_cast<int>(std::round(length / 0.8f));
    const float step = length / static_cast<float>(panels);
    for (float y : {0.55f, 1.3f}) {
        for (int i = 0; i < panels; ++i) {
            const vec4 colour = (i % 2) ? P::kWhite : P::kOrange;
            b.AddBox({0.06f, 0.4f, step}, S::At({0, y, step * (static_cast<float>(i) + 0.5f)}), colour);
        }
    }
    return b.Build();
}

}  // namespace

MeshPtr ArtSite::Barrel() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("barrel");
        b.AddCylinder(0.5f, 0.42f, 1.0f, 10, S::At({0, 0.03f, 0}), P::kOrange);
        // Ends at y -0.47, just where the body begins. The whole barrel reaches from -0.55 to
        // 0.58, so the origin is near its middle, not at its foot.
        b.AddCylinder(0.55f, 0.55f, 0.08f, 10, S::At({0, -0.51f, 0}), P::kBlack);
        for (float y : {-0.2f, 0.2f}) b.AddCylinder(0.48f, 0.46f, 0.14f, 10, S::At({0, y, 0}), P::kWhite);
        b.AddCylinder(0.2f, 0.2f, 0.06f, 8, S::At({0, 0.55f, 0}), S::Shade(P::kOrange, 0.8f));
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtSite::Debris() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("debris");
        const vec4 concrete = ArtRgb(170, 166, 158);
        b.AddBox({0.7f, 0.45f, 0.6f}, S::At({0, -0.05f, 0}, {8, 15, -6}), concrete);
        b.AddBox({0.45f, 0.3f, 0.4f}, S::At({0.12f, 0.22f, -0.05f}, {-12, 40, 10}),
                 S::Shade(concrete, 0.85f));
        b.AddBox({0.3f, 0.25f, 0.25f}, S::At({-0.22f, 0.12f, 0.2f}, {20, -30, 15}),
                 ArtRgb(190, 110, 80));  // brick
        b.AddBox({0.03f, 0.03f, 0.7f}, S::At({0.2f, 0.3f, 0.05f}, {-25, 10, 0}),
                 S::Shade(P::kBark, 0.7f));  // rebar
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtSite::HammerHead() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("hammer");
        b.AddBox({2.2f, 1.2f, 1.6f}, S::At({0, 0.15f, 0}), P::kSteel);
        b.AddBox({2.3f, 0.3f, 1.7f}, S::At({0, -0.6f, 0}), P::kDarkMetal);
        // The stripe boards are centred on the head's front and back faces, so half of their 0.12
        // thickness stands out and the rest is buried.
        AddStripes(b, 2.2f, 0.35f, {0, 0.35f, 0.8f}, 6, P::kYellow, P::kBlack);
        AddStripes(b, 2.2f, 0.35f, {0, 0.35f, -0.8f}, 6, P::kYellow, P::kBlack);
        b.AddBox({1.0f, 0.2f, 1.0f}, S::At({0, 0.85f, 0}), P::kDarkMetal);
        // Starts at y 0.75, inside the top plate, and ends at 4.75. The striking face is at -0.75.
        b.AddCylinder(0.16f, 0.16f, 4, 8, S::At({0, 2.75f, 0}), S::Shade(P::kSteel, 1.15f));
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtSite::Gantry(float height, ArtDetail detail) {
    static std::map<std::pair<int, ArtDetail>, MeshPtr> cache;
    // The height counts in hundredths, so 6.001 and 6.004 share the mesh built for whichever came
    // first. The detail is part of the key because each detail is a mesh of its own.
    const std::pair<int, ArtDetail> key(static_cast<int>(std::lround(height * 100)), detail);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeGantry(height, detail)).first;
    return it->second;
}

MeshPtr ArtSite::Fence(float length) {
    static std::map<int, MeshPtr> cache;
    // Rounded as for the gantry, so tiny float differences in length do not build another mesh.
    const int key = static_cast<int>(std::lround(length * 100));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeFence(length)).first;
    return it->second;
}

MeshPtr ArtSite::Barrier() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("barrier");
        for (float x : {-0.9f, 0.9f}) {
            // The two legs at each end lean towards each other, forming an A about 0.63 wide at
            // the foot. Their feet dip about 0.03 below y 0, so no gap shows at the ground.
            b.AddBox({0.08f, 1.1f, 0.08f}, S::At({x, 0.5f, 0.18f}, {-14, 0, 0}), P::kSteel);
            b.AddBox({0.08f, 1.1f, 0.08f}, S::At({x, 0.5f, -0.18f}, {14, 0, 0}), P::kSteel);
        }
        // An odd number of stripes makes both ends of a board red.
        for (float y : {0.95f, 0.55f}) AddStripes(b, 2.0f, 0.26f, {0, y, 0}, 7, P::kRed, P::kWhite);
        b.AddCylinder(0.08f, 0.08f, 0.1f, 8, S::At({0.9f, 1.15f, 0}), P::kOrange);  // warning lamp
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtSite::CraneMast() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("crane mast");
        b.AddBox({2.2f, 0.5f, 2.2f}, S::At({0, 0.25f, 0}), P::kDarkMetal);
        // Stands on top of the 0.5 high base block and ends at y 12.5. Its width of 0.9 gives
        // braces 1.35 long.
        AddLattice(b, 12, 0.9f, {0, 0.5f, 0}, P::kYellow);
        // Wider than the mast's outer 1.02, so the lattice running through it does not show at its
        // sides.
        b.AddBox({1.4f, 1.2f, 1.4f}, S::At({0, 11.6f, 0}), S::Shade(P::kYellow, 0.9f));
        b.AddBox({1.0f, 0.7f, 0.05f}, S::At({0, 11.7f, 0.72f}), P::kGlassDark);  // cab window
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtSite::CraneJib() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("crane jib");
        // Reaches from z -2.5 to 8.5, so turning the object about y swings a long arm on one side
        // and the short counterweight end on the other.
        b.AddBox({0.7f, 0.5f, 11}, S::At({0, 0.3f, 3}), P::kYellow);
        b.AddBox({0.12f, 0.9f, 0.12f}, S::At({0, 1.0f, 0}), P::kYellow);                    // the peak
        b.AddBox({0.04f, 0.04f, 9}, S::At({0, 1.0f, 3.6f}, {-5.5f, 0, 0}), P::kDarkMetal);  // tie
        b.AddBox({1.4f, 1.2f, 1.4f}, S::At({0, -0.1f, -2.2f}), ArtRgb(150, 150, 150));      // counterweight
        // Hangs from the arm's underside at y 0.05 down to -3.15, inside the hook block. Both
        // share z 7.5 and must move together.
        b.AddBox({0.03f, 3.2f, 0.03f}, S::At({0, -1.55f, 7.5f}), P::kDarkMetal);            // hook cable
        b.AddBox({0.3f, 0.35f, 0.2f}, S::At({0, -3.2f, 7.5f}), P::kRed);                    // hook block
        return b.Build();
    }();
    return mesh;
}

}  // namespace content
