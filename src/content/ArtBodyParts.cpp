/*
 * Builds a blocky character by appending boxes and cylinders to a mesh builder, each part tied to
 * one bone and coloured from the outfit. Parts are placed in one shared figure space: the soles
 * rest at y = 0, the face looks towards +z and the figure's left is +x. AddHead brings in the hair
 * and headwear; the other public methods stand alone. The parts fit together only through their
 * numbers, so moving one usually means moving its neighbours too.
 */
#include "content/ArtBodyParts.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "content/ArtCharacter.hpp"
#include "content/ArtPalette.hpp"
#include "content/ArtShapes.hpp"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;
using platform::MeshBuilder;
using C = ArtCharacter;
using P = ArtPalette;
using S = ArtShapes;

// A box narrowing (or widening) from bottom to top: a four-sided frustum, `width` across x and
// `depth` across z at the bottom, scaled by `topScale` at the top.
void AddTapered(MeshBuilder& b, float width, float depth, float topScale, float height, vec3 centre,
                vec4 colour, int bone) {
    // The radius reaches to a corner, and a square's corner lies at half its side times the square
    // root of 2. A width of 0.48 gives a radius of about 0.339.
    const float r = width * 0.70710678f;
    // The rightmost step applies first: the turn by 45 degrees lines the four sides up with the
    // axes, then z is squeezed to the depth, then the shape is moved. Squeezing before turning
    // would give a skewed outline instead of a rectangle.
    const glm::mat4 t =
        glm::rotate(glm::scale(S::At(centre), vec3(1, 1, depth / width)), glm::radians(45.0f), vec3(0, 1, 0));
    b.AddCylinder(r, r * topScale, height, 4, t, colour, bone);
}

// Takes 1 or -1, the sign of x: positive is the figure's left, because it faces +z.
int Arm(int side) { return side > 0 ? C::kArmLeft : C::kArmRight; }
int Leg(int side) { return side > 0 ? C::kLegLeft : C::kLegRight; }

}  // namespace

// The build widens the torso and sleeves and shifts the arms; hips, legs, shoes and head keep
// their size.
void ArtBodyParts::AddBody(MeshBuilder& b, const ArtOutfit& o) {
    const float w = o.build;
    // Spans y 0.92 to 1.48 and widens upwards: at build 1 from 0.48 to about 0.55. Its bottom
    // sinks into the trouser box, which reaches 0.98, so no gap shows at the waist.
    AddTapered(b, 0.48f * w, 0.27f, 1.14f, 0.56f, {0, 1.2f, 0}, o.shirt, C::kTorso);
    b.AddBox({0.5f, 0.14f, 0.28f}, S::At({0, 0.91f, 0}), o.trousers, C::kTorso);
    b.AddBox({0.52f, 0.04f, 0.29f}, S::At({0, 0.97f, 0}), S::Shade(o.trousers, 0.6f), C::kTorso);  // belt
    // Runs from 1.46 to 1.54 and so bridges the torso's top at 1.48 and the head's underside at
    // 1.52.
    b.AddBox({0.14f, 0.08f, 0.14f}, S::At({0, 1.5f, 0}), S::Shade(o.skin, 0.92f), C::kTorso);      // neck
    for (int side : {1, -1}) {
        const float x = static_cast<float>(side);
        // A build of 1.2 moves each arm out by 0.01, and a build of 1 leaves it at the shoulder's
        // own x.
        const float shoulder = C::kShoulder.x + 0.05f * (w - 1);
        // The sleeve ends at y 0.96, just where the top of the hand begins.
        b.AddBox({0.15f * w, 0.5f, 0.17f}, S::At({shoulder * x, 1.21f, 0}), o.sleeves, Arm(side));
        b.AddBox({0.12f, 0.14f, 0.13f}, S::At({shoulder * x, 0.89f, 0.01f}), o.skin, Arm(side));
        // The leg spans 0.12 to 0.88: it stands on the shoe and ends inside the trouser box above.
        b.AddBox({0.21f, 0.76f, 0.25f}, S::At({C::kHip.x * x, 0.5f, 0}), o.trousers, Leg(side));
        // The shift in z lines the heel up with the back of the leg at -0.125, so the extra length
        // becomes the toe.
        b.AddBox({0.23f, 0.12f, 0.34f}, S::At({C::kHip.x * x, 0.06f, 0.045f}), o.shoes, Leg(side));
        // The sole is 0.01 larger than the shoe in x and z, so its edge stands out and the faces
        // do not coincide.
        b.AddBox({0.24f, 0.03f, 0.35f}, S::At({C::kHip.x * x, 0.015f, 0.045f}), S::Shade(o.shoes, 0.55f),
                 Leg(side));
    }
}

void ArtBodyParts::AddHead(MeshBuilder& b, const ArtOutfit& o) {
    const vec4 eye = P::kBlack;
    b.AddBox({0.36f, 0.36f, 0.34f}, S::At({0, 1.7f, 0}), o.skin, C::kHead);
    for (float x : {-0.08f, 0.08f}) {
        // The head's front is at z 0.17. An eye reaches 0.181, so it stands clear of the skin
        // instead of flickering in the same plane.
        b.AddBox({0.06f, 0.07f, 0.02f}, S::At({x, 1.73f, 0.171f}), eye, C::kHead);
        b.AddBox({0.05f, 0.1f, 0.08f}, S::At({x * 2.35f, 1.69f, 0}), S::Shade(o.skin, 0.9f),
                 C::kHead);  // ears
    }
    b.AddBox({0.06f, 0.08f, 0.05f}, S::At({0, 1.67f, 0.18f}), S::Shade(o.skin, 0.92f), C::kHead);  // nose
    b.AddBox({0.12f, 0.025f, 0.02f}, S::At({0, 1.6f, 0.171f}), S::Shade(o.skin, 0.6f), C::kHead);  // mouth
    // A mohawk is stored as headwear but takes the place of hair, so the outfit's hair style is
    // ignored with it.
    if (o.headwear != ArtHeadwear::mohawk) AddHair(b, o);
    AddHeadwear(b, o);
}

// Bald and curly are complete by themselves and return early. The remaining styles share a common
// base, to which long hair and the bun add their own boxes.
void ArtBodyParts::AddHair(MeshBuilder& b, const ArtOutfit& o) {
    const vec4 h = o.hairColour;
    switch (o.hair) {
        case ArtHair::bald:
            return;
        case ArtHair::curly:
            for (int i = 0; i < 9; ++i) {
                // Nine curls form a three by three grid, each turned 20 degrees more than the one
                // before. For i = 5 that is x 0.13, z 0 and 100 degrees.
                const float x = -0.13f + 0.13f * static_cast<float>(i % 3);
                const float z = -0.12f + 0.12f * static_cast<float>(i / 3);
                b.AddBox({0.15f, 0.12f, 0.15f}, S::At({x, 1.9f, z}, {0, 20.0f * static_cast<float>(i), 0}), h,
                         C::kHead);
            }
            b.AddBox({0.38f, 0.26f, 0.1f}, S::At({0, 1.76f, -0.14f}), h, C::kHead);
            return;
        default:
            break;
    }
    // Slightly wider and deeper than the head, and sunk into its top, so no skin shows through at
    // the edges.
    b.AddBox({0.38f, 0.1f, 0.36f}, S::At({0, 1.9f, 0}), h, C::kHead);
    b.AddBox({0.38f, 0.24f, 0.08f}, S::At({0, 1.78f, -0.15f}), h, C::kHead);
    b.AddBox({0.38f, 0.06f, 0.06f}, S::At({0, 1.85f, 0.16f}), h, C::kHead);  // fringe
    for (float x : {-0.18f, 0.18f}) b.AddBox({0.04f, 0.14f, 0.28f}, S::At({x, 1.82f, -0.02f}), h, C::kHead);
    if (o.hair == ArtHair::longHair) {
        // Hangs down to y 1.41, below the chin, yet belongs to the head bone and turns with the
        // head.
        b.AddBox({0.4f, 0.42f, 0.1f}, S::At({0, 1.62f, -0.17f}), h, C::kHead);
        for (float x : {-0.2f, 0.2f}) b.AddBox({0.05f, 0.34f, 0.2f}, S::At({x, 1.68f, -0.06f}), h, C::kHead);
    }
    if (o.hair == ArtHair::bun)
        b.AddBox({0.16f, 0.14f, 0.16f}, S::At({0, 1.94f, -0.16f}, {0, 45, 0}), h, C::kHead);
}

// Hair is not removed under headwear, so the cap and beanie are a little larger than the 0.38 by
// 0.36 hair box and rise above its top at 1.95. Keep that margin when changing either.
void ArtBodyParts::AddHeadwear(MeshBuilder& b, const ArtOutfit& o) {
    const vec4 c = o.headwearColour;
    switch (o.headwear) {
        case ArtHeadwear::none:
            break;
        case ArtHeadwear::cap:
            b.AddBox({0.39f, 0.11f, 0.37f}, S::At({0, 1.94f, 0}), c, C::kHead);
            b.AddBox({0.3f, 0.03f, 0.17f}, S::At({0, 1.895f, 0.25f}), S::Shade(c, 0.85f), C::kHead);
            break;
        case ArtHeadwear::helmet:
            // The first radius is the bottom one and the second the top one: the dome narrows
            // upwards, while the chef's hat below flares.
            b.AddCylinder(0.25f, 0.17f, 0.18f, 10, S::At({0, 1.96f, 0}), c, C::kHead);
            b.AddCylinder(0.29f, 0.29f, 0.03f, 10, S::At({0, 1.88f, 0.02f}), c, C::kHead);
            break;
        case ArtHeadwear::beanie:
            b.AddBox({0.4f, 0.16f, 0.38f}, S::At({0, 1.94f, 0}), c, C::kHead);
            b.AddBox({0.41f, 0.05f, 0.39f}, S::At({0, 1.87f, 0}), S::Shade(c, 0.8f), C::kHead);
            b.AddBox({0.08f, 0.08f, 0.08f}, S::At({0, 2.05f, 0}), P::kWhite, C::kHead);
            break;
        case ArtHeadwear::chefHat:
            // The band ends at y 1.97, where the flared upper part starts.
            b.AddCylinder(0.2f, 0.2f, 0.08f, 10, S::At({0, 1.93f, 0}), c, C::kHead);
            b.AddCylinder(0.19f, 0.24f, 0.3f, 10, S::At({0, 2.12f, 0}), c, C::kHead);
            break;
        case ArtHeadwear::mohawk:
            // Starts at 1.86, just inside the skull's top at 1.88, because no hair lies beneath
            // it.
            b.AddBox({0.08f, 0.24f, 0.36f}, S::At({0, 1.98f, -0.01f}), c, C::kHead);
            break;
        case ArtHeadwear::visor:
            // Covers y 1.685 to 1.785 and reaches z 0.205, which hides both eyes.
            b.AddBox({0.38f, 0.1f, 0.05f}, S::At({0, 1.735f, 0.18f}), c, C::kHead);
            break;
        case ArtHeadwear::topHat:
            b.AddCylinder(0.3f, 0.3f, 0.03f, 10, S::At({0, 1.9f, 0}), c, C::kHead);
            b.AddCylinder(0.18f, 0.19f, 0.34f, 10, S::At({0, 2.07f, 0}), c, C::kHead);
            b.AddCylinder(0.19f, 0.19f, 0.05f, 10, S::At({0, 1.94f, 0}), S::Shade(c, 2.5f), C::kHead);
            break;
    }
}

void ArtBodyParts::AddExtra(MeshBuilder& b, const ArtOutfit& o) {
    const vec4 c = o.extraColour;
    switch (o.extra) {
        case ArtExtra::none:
            break;
        case ArtExtra::vest:
            // A shell slightly larger than the torso, scaled with the same build so that it keeps
            // covering it.
            AddTapered(b, 0.5f * o.build, 0.29f, 1.12f, 0.46f, {0, 1.22f, 0}, c, C::kTorso);
            b.AddBox({0.56f * o.build, 0.05f, 0.33f}, S::At({0, 1.1f, 0}), P::kWhite, C::kTorso);
            // Wider than the lower stripe because the vest itself widens upwards.
            b.AddBox({0.58f * o.build, 0.05f, 0.33f}, S::At({0, 1.3f, 0}), P::kWhite, C::kTorso);
            break;
        case ArtExtra::coat:
            // Reaches from 0.75 to 1.49, so it covers the belt and the tops of the legs, but moves
            // with the torso.
            AddTapered(b, 0.52f, 0.3f, 1.1f, 0.74f, {0, 1.12f, 0}, c, C::kTorso);
            b.AddBox({0.12f, 0.05f, 0.02f}, S::At({0.14f, 1.32f, 0.175f}), P::kBlue, C::kTorso);  // badge
            break;
        case ArtExtra::tie:
            b.AddBox({0.08f, 0.34f, 0.02f}, S::At({0, 1.28f, 0.155f}), c, C::kTorso);
            b.AddBox({0.18f, 0.1f, 0.02f}, S::At({0, 1.44f, 0.15f}), P::kWhite, C::kTorso);
            break;
        case ArtExtra::backpack:
            // Begins at z -0.15, about where the torso's back is, and the pocket below overlaps
            // its outer face by 0.01.
            b.AddBox({0.42f, 0.5f, 0.2f}, S::At({0, 1.18f, -0.25f}), c, C::kTorso);
            b.AddBox({0.36f, 0.2f, 0.06f}, S::At({0, 1.05f, -0.37f}), S::Shade(c, 0.8f), C::kTorso);
            break;
        case ArtExtra::stripes:
            // The stripes use the limb bones, not the torso, so they swing along with the arms and
            // legs.
            for (int side : {1, -1}) {
                const float x = static_cast<float>(side);
                b.AddBox({0.16f, 0.5f, 0.04f}, S::At({C::kShoulder.x * x, 1.21f, 0.075f}), c, Arm(side));
                b.AddBox({0.04f, 0.76f, 0.26f}, S::At({0.25f * x, 0.5f, 0}), c, Leg(side));
            }
            break;
        case ArtExtra::scarf:
            b.AddBox({0.32f, 0.12f, 0.3f}, S::At({0, 1.47f, 0}), c, C::kTorso);
            b.AddBox({0.1f, 0.36f, 0.04f}, S::At({0.1f, 1.3f, 0.16f}), c, C::kTorso);
            break;
        case ArtExtra::apron:
            b.AddBox({0.42f, 0.66f, 0.03f}, S::At({0, 1.02f, 0.15f}), c, C::kTorso);
            break;
        case ArtExtra::plaid:
            for (int i = 0; i < 3; ++i) {
                // The three bands lie at y 1.02, 1.19 and 1.36.
                b.AddBox({0.56f * o.build, 0.05f, 0.31f},
                         S::At({0, 1.02f + 0.17f * static_cast<float>(i), 0}), c, C::kTorso);
            }
            for (int side : {1, -1}) {
                b.AddBox({0.17f, 0.05f, 0.19f}, S::At({C::kShoulder.x * static_cast<float>(side), 1.15f, 0}),
                         c, Arm(side));
            }
            break;
    }
}

// Tools sit at the right hand's height, near y 0.88, and on the right arm's bone, so they follow
// its swing. They reach forward along +z.
void ArtBodyParts::AddTool(MeshBuilder& b, const ArtOutfit& o) {
    const float x = -C::kShoulder.x;
    switch (o.tool) {
        case ArtTool::none:
            break;
        case ArtTool::axe:
            b.AddBox({0.06f, 0.06f, 0.8f}, S::At({x, 0.88f, 0.3f}), P::kBark, C::kArmRight);
            b.AddBox({0.04f, 0.26f, 0.18f}, S::At({x, 0.93f, 0.66f}), P::kSteel, C::kArmRight);
            break;
        case ArtTool::chainsaw:
            b.AddBox({0.18f, 0.2f, 0.34f}, S::At({x, 0.88f, 0.12f}), P::kOrange, C::kArmRight);
            // The bar starts at z 0.28, just inside the motor block that ends at 0.29, so the two
            // stay joined.
            b.AddBox({0.04f, 0.1f, 0.6f}, S::At({x, 0.86f, 0.58f}), P::kSteel, C::kArmRight);
            break;
    }
}

}  // namespace content
