/*
 * Assembles props from boxes and cylinders, with the colours stored in the vertices. Fixed shapes
 * are built by a lambda at the first call and kept in a static, and signs are cached by face
 * colour. Pipe and Wall build a new mesh at each call, so a caller that needs the same one several
 * times should keep the result.
 */
#include "content/ArtProps.hpp"

#include <map>
#include <tuple>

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
using MeshPtr = ArtProps::MeshPtr;

MeshPtr MakeSign(vec4 face) {
    MeshBuilder b("sign");
    // The layers' tops rise from 0.075 (board) over 0.09 (border) and 0.105 (face) to 0.12
    // (arrow), so no two share a plane and flicker. The border is the 0.1 by which the face is
    // smaller on each side.
    b.AddBox({2.4f, 0.15f, 1.4f}, glm::mat4(1.0f), P::kSteel);
    b.AddBox({2.3f, 0.02f, 1.3f}, S::At({0, 0.08f, 0}), P::kWhite);
    b.AddBox({2.1f, 0.03f, 1.1f}, S::At({0, 0.09f, 0}), face);
    b.AddBox({1.1f, 0.04f, 0.26f}, S::At({-0.15f, 0.1f, 0}), P::kWhite);        // arrow shaft
    b.AddCylinder(0.42f, 0.42f, 0.04f, 3, S::At({0.55f, 0.1f, 0}), P::kWhite);  // arrow head
    // The brackets reach up to -0.07 and the board's underside is at -0.075, so they overlap
    // slightly and leave no gap.
    for (float x : {-0.7f, 0.7f}) b.AddBox({0.12f, 0.06f, 0.5f}, S::At({x, -0.1f, 0}), P::kDarkMetal);
    return b.Build();
}

}  // namespace

MeshPtr ArtProps::LightPole() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("traffic light");
        b.AddCylinder(0.22f, 0.18f, 0.3f, 8, S::At({0, 0.15f, 0}), P::kDarkMetal);
        // Runs from y 0.2 to 4.4, so its ends are buried in the foot and in the lamp box.
        b.AddCylinder(0.09f, 0.09f, 4.2f, 8, S::At({0, 2.3f, 0}), P::kDarkMetal);
        b.AddBox({0.55f, 1.5f, 0.45f}, S::At({0, 4.2f, 0}), P::kBlack);
        b.AddBox({0.65f, 0.06f, 0.5f}, S::At({0, 4.97f, 0}), P::kDarkMetal);
        const vec4 lamps[] = {P::kRed, ArtRgb(250, 180, 40), P::kGreen};
        for (int i = 0; i < 3; ++i) {
            const float y = 4.66f - 0.46f * static_cast<float>(i);
            // The quarter turn about x points the disc along z, and it stands 0.04 out of the
            // box's front. Red is brightened and the other two dimmed in the vertices, so this
            // mesh shows a red light whatever the game does.
            b.AddCylinder(0.15f, 0.15f, 0.05f, 10, S::At({0, y, -0.24f}, {90, 0, 0}),
                          i == 0 ? S::Shade(lamps[i], 1.15f) : S::Shade(lamps[i], 0.55f));
            b.AddBox({0.36f, 0.05f, 0.16f}, S::At({0, y + 0.18f, -0.3f}), P::kBlack);  // visor
        }
        b.AddBox({0.4f, 0.5f, 0.3f}, S::At({0, 2.6f, -0.2f}), P::kBlack);  // the walker's light
        b.AddBox({0.22f, 0.3f, 0.04f}, S::At({0, 2.6f, -0.36f}), S::Shade(P::kRed, 0.9f));
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtProps::SignBoard(vec4 face) {
    static std::map<std::tuple<float, float, float, float>, MeshPtr> cache;
    // Compares the exact float channels, so colours that differ even slightly get their own mesh,
    // and each stays in the cache until the program ends.
    const auto key = std::make_tuple(face.r, face.g, face.b, face.a);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeSign(face)).first;
    return it->second;
}

MeshPtr ArtProps::Hydrant() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("hydrant");
        const vec4 red = P::kRed;
        const vec4 dark = S::Shade(red, 0.7f);
        b.AddCylinder(0.3f, 0.3f, 0.1f, 8, S::At({0, 0.05f, 0}), dark);
        b.AddCylinder(0.22f, 0.2f, 0.65f, 8, S::At({0, 0.42f, 0}), red);
        b.AddCylinder(0.27f, 0.27f, 0.08f, 8, S::At({0, 0.76f, 0}), dark);
        b.AddCylinder(0.22f, 0.08f, 0.2f, 8, S::At({0, 0.9f, 0}), red);
        b.AddCylinder(0.05f, 0.05f, 0.1f, 5, S::At({0, 1.03f, 0}), dark);
        // One cylinder laid along x passes right through the body and shows on both sides; the two
        // caps below close its ends at x 0.25 and -0.25.
        b.AddCylinder(0.09f, 0.09f, 0.5f, 8, S::At({0, 0.52f, 0}, {0, 0, 90}), P::kSteel);
        b.AddCylinder(0.12f, 0.12f, 0.06f, 8, S::At({0.25f, 0.52f, 0}, {0, 0, 90}), dark);
        b.AddCylinder(0.12f, 0.12f, 0.06f, 8, S::At({-0.25f, 0.52f, 0}, {0, 0, 90}), dark);
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtProps::Pipe(float length) {
    MeshBuilder b("pipe");
    const vec4 pipe = ArtRgb(96, 128, 110);
    // Cylinders stand along y and are centred: the turn about z lays this one along x, and the
    // shift by half its length puts one end at the origin.
    b.AddCylinder(0.17f, 0.17f, length, 8, S::At({length / 2, 0, 0}, {0, 0, 90}), pipe);
    b.AddCylinder(0.2f, 0.2f, 0.4f, 8, S::At({0, -0.15f, 0}), S::Shade(pipe, 0.8f));  // elbow
    b.AddCylinder(0.24f, 0.2f, 0.14f, 8, S::At({0, -0.38f, 0}), P::kDarkMetal);       // mouth
    // A length of 6 gives couplings at x 1.5 and 4; the 0.3 keeps the last one clear of the wall
    // flange.
    for (float x = 1.5f; x < length - 0.3f; x += 2.5f) {
        b.AddCylinder(0.21f, 0.21f, 0.12f, 8, S::At({x, 0, 0}, {0, 0, 90}), P::kDarkMetal);
        b.AddBox({0.08f, 0.6f, 0.08f}, S::At({x, 0.35f, 0}), P::kDarkMetal);  // hanger
    }
    b.AddBox({0.3f, 0.6f, 0.6f}, S::At({length, 0, 0}), P::kDarkMetal);  // wall flange
    return b.Build();
}

MeshPtr ArtProps::Trunk() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("trunk");
        b.AddCylinder(0.34f, 0.22f, 10, 7, glm::mat4(1.0f), P::kBark);
        // Slightly wider than the trunk, or it would be hidden inside. The trunk's foot is at y
        // -5, so the cut sits 1.2 above it.
        b.AddCylinder(0.36f, 0.36f, 0.2f, 7, S::At({0, -3.8f, 0}), ArtRgb(226, 190, 130));    // the cut
        b.AddCylinder(0.06f, 0.02f, 1.6f, 5, S::At({0.4f, 2.5f, 0}, {0, 0, -50}), P::kBark);  // branches
        b.AddCylinder(0.06f, 0.02f, 1.4f, 5, S::At({-0.35f, 3.5f, 0.1f}, {0, 0, 50}), P::kBark);
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtProps::Crown() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("crown");
        // The three tiers meet at y -0.5 and 0.5. Each is turned 25 degrees from the one below,
        // about half of a seven-sided tier's 51 degrees per side, so the corners do not line up.
        b.AddCylinder(0.7f, 1.3f, 0.8f, 7, S::At({0, -0.9f, 0}), P::kLeafDark);
        b.AddCylinder(1.3f, 1.1f, 1.0f, 7, S::At({0, 0, 0}, {0, 25, 0}), P::kLeaf);
        b.AddCylinder(1.1f, 0.2f, 0.8f, 7, S::At({0, 0.9f, 0}, {0, 50, 0}), S::Shade(P::kLeaf, 1.1f));
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtProps::ShopSign() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("shop sign");
        b.AddBox({1.6f, 0.8f, 0.12f}, glm::mat4(1.0f), P::kBlue);
        // Each layer is 0.02 deeper than the one behind it, so it stands out by 0.01 on both faces
        // of the sign.
        b.AddBox({1.45f, 0.65f, 0.14f}, glm::mat4(1.0f), S::Shade(P::kBlue, 1.2f));
        b.AddBox({1.1f, 0.18f, 0.16f}, S::At({0, 0.1f, 0}), ArtRgb(255, 240, 160));
        b.AddBox({0.7f, 0.1f, 0.16f}, S::At({0, -0.17f, 0}), P::kWhite);
        return b.Build();
    }();
    return mesh;
}

MeshPtr ArtProps::Wall(vec3 size) {
    MeshBuilder b("wall");
    b.AddBox(size, glm::mat4(1.0f), P::kWalls[0]);
    b.AddBox({size.x + 0.3f, 0.3f, size.z + 0.3f}, S::At({0, size.y / 2, 0}), P::kRoof);
    b.AddBox({size.x + 0.1f, 0.6f, size.z + 0.1f}, S::At({0, -size.y / 2 + 0.3f, 0}),
             S::Shade(P::kWalls[0], 0.7f));
    // For a height of 10 the rows start at y -3, -0.4 and 2.2; a wall of 3.5 or lower gets no
    // windows. Each box goes through the whole thickness, so one box makes a pane on both faces.
    for (float y = -size.y / 2 + 2.0f; y < size.y / 2 - 1.5f; y += 2.6f) {
        for (float z = -size.z / 2 + 1.5f; z < size.z / 2 - 0.5f; z += 2.4f) {
            b.AddBox({size.x + 0.1f, 1.4f, 1.1f}, S::At({0, y + 0.7f, z}), P::kGlass);
            b.AddBox({size.x + 0.3f, 0.12f, 1.35f}, S::At({0, y - 0.06f, z}), P::kTrim);
        }
    }
    return b.Build();
}

}  // namespace content
