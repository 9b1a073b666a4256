/*
 * Builds the houses along one side of the road as a single mesh, with gaps where side streets
 * open. Row normalises its arguments into a cache key, MakeRow divides the length into lots with
 * hashed sizes and styles, and RowBuilder turns each lot into boxes and panes. The hash leaves the
 * level of detail out, so the near, far and outline meshes of a row have the same houses in the
 * same places. Dress relies on that when it hands all three to one renderer.
 */
#include "content/ArtBuildings.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "content/ArtPalette.hpp"
#include "content/ArtShapes.hpp"
#include "content/ArtStreet.hpp"
#include "content/MeshCache.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;
using platform::MeshBuilder;
using P = ArtPalette;
using S = ArtShapes;

constexpr float kFloor = 3.0f;        // storey height
constexpr float kGroundFloor = 3.6f;  // the shop storey
constexpr float kGap = 0.25f;         // between neighbouring houses

// One house: front at |x| = facade, from z0 to z1.
struct House {
    // z0 and z1 already exclude the gap to the neighbours; height ends at the top of the wall,
    // below roof and parapet; depth runs away from the road.
    float z0, z1, height, depth;
    vec4 wall;
    int style;  // 0 plain, 1 shop with awning, 2 brick trim
    std::uint32_t seed;
};

constexpr unsigned kAll = MeshBuilder::kAllFaces;

// Adds houses and side streets to a borrowed builder, which must outlive it. Distances are given
// as positive |x| and multiplied by side_, so one set of numbers serves both sides; front_ and
// back_ swap with the side for the same reason.
class RowBuilder {
public:
    RowBuilder(MeshBuilder& b, float side, ArtDetail detail)
        : b_(b),
          side_(side),
          detail_(detail),
          front_(side > 0 ? MeshBuilder::kNegX : MeshBuilder::kPosX),
          back_(side > 0 ? MeshBuilder::kPosX : MeshBuilder::kNegX) {}

    void AddHouse(const House& h) {
        const float width = h.z1 - h.z0;
        const float zc = (h.z0 + h.z1) / 2;
        if (detail_ == ArtDetail::kOutline) {
            // One block up to the top of the parapet, and the awning: what throws a shadow.
            const float top = h.height + 0.8f;
            Box({h.depth, top, width}, ArtStreet::kFacadeX + h.depth / 2, top / 2, zc, h.wall);
            if (h.style == 1) AddAwning(h, width, zc);
            return;
        }
        // Nobody looks at the backs of the houses or under what stands on the ground.
        const unsigned seen = kAll & ~back_ & ~MeshBuilder::kNegY;
        Box({h.depth, h.height, width}, ArtStreet::kFacadeX + h.depth / 2, h.height / 2, zc, h.wall, seen);
        // From afar the small parts show only the faces turned to the road.
        Box({h.depth + 0.1f, 0.6f, width + 0.1f}, ArtStreet::kFacadeX + h.depth / 2, 0.3f, zc,
            S::Shade(h.wall, 0.7f), Near() ? seen : front_);
        AddRoof(h, width, zc);
        AddGroundFloor(h, width, zc);
        AddWindows(h, width);
    }

    void AddSideStreet(const ArtOpening& o) {
        if (detail_ == ArtDetail::kOutline) return;  // flat: no shadow
        const float width = o.zEnd - o.zStart;
        // 0.1 thick and centred at -0.05, the slab has its top exactly at y = 0. The lane line
        // below floats 0.012 above it, or the two surfaces would flicker.
        Box({16, 0.1f, width}, ArtStreet::kFacadeX + 1 + 8, -0.05f, (o.zStart + o.zEnd) / 2, P::kAsphalt,
            MeshBuilder::kPosY | front_);
        if (detail_ == ArtDetail::kNear)
            b_.AddPlane(0.25f, width - 0.6f,
                        S::At({side_ * (ArtStreet::kFacadeX + 1 + 6), 0.012f, (o.zStart + o.zEnd) / 2}),
                        P::kLaneWhite);
    }

private:
    bool Near() const { return detail_ == ArtDetail::kNear; }

    // A box whose centre is at |x| = depthX on this row's side.
    void Box(vec3 size, float depthX, float y, float z, vec4 colour, unsigned faces = kAll) {
        b_.AddBox(size, S::At({side_ * depthX, y, z}), colour, 0, faces);
    }

    // A flat pane on the facade at |x| = depthX, facing the road: two triangles where a box
    // would take twelve, for the many windows.
    void Pane(float height, float width, float depthX, float y, float z, vec4 colour) {
        // The plane lies flat until it is turned by 90 degrees about z, with the sign of the side,
        // to face the road. Its first extent then becomes the height.
        b_.AddPlane(height, width, S::At({side_ * depthX, y, z}, {0, 0, side_ * 90}), colour);
    }

    void AddRoof(const House& h, float width, float zc) {
        const vec4 roof = P::kRoof;
        // The slab juts 0.2 beyond the walls, so close up its underside can be seen from the
        // street and is kept; from afar it is dropped.
        Box({h.depth + 0.4f, 0.3f, width + 0.4f}, ArtStreet::kFacadeX + h.depth / 2, h.height + 0.15f, zc,
            roof, Near() ? kAll & ~back_ : kAll & ~back_ & ~MeshBuilder::kNegY);
        Box({0.3f, 0.5f, width + 0.4f}, ArtStreet::kFacadeX + 0.05f, h.height + 0.55f, zc,
            S::Shade(h.wall, 0.85f), Near() ? kAll & ~MeshBuilder::kNegY : front_ | MeshBuilder::kPosY);
        if (!Near()) return;  // the roof clutter stands back, out of sight from afar
        // Each use of h.seed has its own salt (3 for the awning, 4 for the door, 5 for the
        // windows, 7 and 8 here), so changing one choice leaves the others as they were.
        if (S::Unit(h.seed, 7) < 0.5f) {
            const float z = h.z0 + 1 + (width - 2) * S::Unit(h.seed, 8);
            Box({1.4f, 1.0f, 1.2f}, ArtStreet::kFacadeX + 3, h.height + 0.8f, z, P::kSteel,
                kAll & ~MeshBuilder::kNegY);
        } else {
            b_.AddCylinder(0.7f, 0.7f, 1.4f, 8,
                           S::At({side_ * (ArtStreet::kFacadeX + 4), h.height + 1.0f, zc}),
                           S::Shade(P::kBark, 1.2f));
        }
    }

    void AddAwning(const House& h, float width, float zc) {
        const float front = ArtStreet::kFacadeX - 0.06f;
        const vec4 awning = P::kAwnings[S::Pick(h.seed, 3, 4)];
        // The tilt takes the sign of the side so that the outer edge is the low one on both: 0.8
        // from the centre at 14 degrees is about 0.19 down, where the hanging front strip meets
        // it.
        b_.AddBox({1.6f, 0.12f, width - 1.0f}, S::At({side_ * (front - 0.7f), 3.0f, zc}, {0, 0, side_ * 14}),
                  awning);
        if (detail_ != ArtDetail::kOutline)
            Box({0.1f, 0.5f, width - 1.0f}, front - 1.45f, 2.75f, zc, S::Shade(awning, 0.85f),
                Near() ? kAll & ~back_ : front_);
    }

    void AddGroundFloor(const House& h, float width, float zc) {
        const float front = ArtStreet::kFacadeX - 0.06f;
        if (h.style == 1) {
            Pane(2.2f, width - 1.6f, ArtStreet::kFacadeX - 0.01f, 1.6f, zc, P::kGlassDark);
            AddAwning(h, width, zc);
            return;
        }
        // The door's centre stays at least 1.2 from either end of the house, which leaves 0.6 of
        // wall beside a door 1.2 wide.
        const float door = h.z0 + 1.2f + (width - 2.4f) * S::Unit(h.seed, 4);
        Box({0.14f, 2.3f, 1.2f}, front, 1.45f, door, S::Shade(P::kBark, 0.8f),
            Near() ? kAll & ~back_ & ~MeshBuilder::kNegY : front_);
        if (Near()) Box({0.2f, 0.15f, 1.5f}, front - 0.05f, 2.65f, door, P::kTrim, kAll & ~back_);
        for (float z = h.z0 + 1; z + 1 <= h.z1; z += 2.2f) {
            // Half a door (0.6) and half a pane (0.5) need 1.1 between centres; 1.3 leaves at
            // least 0.2 of wall between them.
            if (std::abs(z + 0.5f - door) < 1.3f) continue;
            Pane(1.3f, 1.0f, front, 1.8f, z + 0.5f, P::kGlass);
        }
    }

    void AddWindows(const House& h, float width) {
        // At least one column, or the step would divide by zero. A width of 7 gives 6 / 2.1, so 2
        // columns with a step of 3, centred 2 and 5 from z0.
        const int columns = std::max(1, static_cast<int>((width - 1) / 2.1f));
        const float step = (width - 1) / static_cast<float>(columns);
        const bool tall = S::Unit(h.seed, 5) < 0.4f;
        const float front = ArtStreet::kFacadeX - 0.01f;
        // Gives one row of windows per upper floor: a height of 10 (two floors) takes y = 4.2 and
        // 7.2, and 10.2 fails the test.
        for (float y = kGroundFloor + 0.6f; y + 2.0f < h.height; y += kFloor) {
            for (int c = 0; c < columns; ++c) {
                const float z = h.z0 + 0.5f + step * (static_cast<float>(c) + 0.5f);
                const float wh = tall ? 1.9f : 1.4f;
                Pane(wh, 1.1f, front, y + wh / 2, z, P::kGlass);
                if (!Near()) continue;  // sills, lintels and reflections are a few pixels from afar
                // The lighter strip covers the top 45% of the pane and sits 0.01 in front of it to
                // avoid flicker.
                Pane(wh * 0.45f, 1.1f, front - 0.01f, y + wh * 0.775f, z, S::Shade(P::kGlass, 1.15f));
                // Sill and lintel: their ends are slivers, not worth their triangles.
                const unsigned ledge = front_ | MeshBuilder::kPosY | MeshBuilder::kNegY;
                Box({0.25f, 0.12f, 1.35f}, front - 0.05f, y - 0.06f, z, P::kTrim, ledge);
                if (h.style == 2)
                    Box({0.18f, 0.2f, 1.3f}, front - 0.02f, y + wh + 0.1f, z, S::Shade(h.wall, 0.75f), ledge);
            }
        }
    }

    MeshBuilder& b_;
    float side_;
    ArtDetail detail_;
    unsigned front_;  // the box side facing the road
    unsigned back_;   // the one facing away
};

// Ranges that only touch do not overlap. MakeRow needs this: it ends a house exactly at zStart and
// goes on exactly at zEnd.
bool Overlaps(float z0, float z1, const ArtOpening& o) { return z0 < o.zEnd && z1 > o.zStart; }

// Indexed by the value of ArtDetail, so the order must follow that enum.
const char* const kRowNames[] = {"buildings", "buildings far", "buildings outline"};

ArtBuildings::MeshPtr MakeRow(float length, int side, int variant, const std::vector<ArtOpening>& openings,
                              ArtDetail detail) {
    MeshBuilder b(kRowNames[static_cast<int>(detail)]);
    RowBuilder row(b, static_cast<float>(side), detail);
    const std::uint32_t seed = S::Hash(static_cast<std::uint32_t>(variant * 7 + (side > 0 ? 1 : 0)),
                                       static_cast<std::uint32_t>(length * 10));
    for (const ArtOpening& o : openings) row.AddSideStreet(o);
    float z = 0;
    // i also advances when a lot is skipped for an opening, so the next try draws new numbers.
    // Each i owns eight salts, of which 0 to 5 are used.
    for (std::uint32_t i = 0; z < length - 0.5f; ++i) {
        float width = 5 + 4 * S::Unit(seed, i * 8);
        // With 20 units in all, z = 12 and a width of 6, only 2 would be left, so this last house
        // takes 8. A width beyond the end is cut back the same way.
        if (length - (z + width) < 3) width = length - z;  // no sliver at the end of the row
        float z1 = z + width;
        // Takes the first match in list order, which is the nearest opening when the list ascends
        // in z.
        auto blocked = std::find_if(openings.begin(), openings.end(),
                                    [&](const ArtOpening& o) { return Overlaps(z, z1, o); });
        if (blocked != openings.end()) {
            // For an opening from 10 to 16, a house begun at 6 is cut to end at 10; from 8 only 2
            // units remain, so they stay empty and the row resumes at 16.
            if (blocked->zStart - z >= 3) {
                z1 = blocked->zStart;  // a narrower house up to the opening
            } else {
                z = blocked->zEnd;
                continue;
            }
        }
        House h;
        h.z0 = z + kGap / 2;
        h.z1 = z1 - kGap / 2;
        const int floors = 1 + S::Pick(seed, i * 8 + 1, 5);
        // One to five upper floors give walls from 7 to 19 high.
        h.height = kGroundFloor + kFloor * static_cast<float>(floors) + 0.4f;
        h.depth = 8 + 3 * S::Unit(seed, i * 8 + 2);
        h.wall = P::kWalls[S::Pick(seed, i * 8 + 3, 8)];
        h.style = S::Pick(seed, i * 8 + 4, 3);
        h.seed = S::Hash(seed, i * 8 + 5);
        row.AddHouse(h);
        z = z1;
    }
    return b.Build();
}

// Whole hundredths of a unit, so equal rows share one mesh.
std::vector<long> Key(float length, int side, int variant, const std::vector<ArtOpening>& openings,
                      ArtDetail detail) {
    std::vector<long> key{std::lround(length * 100), side, variant, static_cast<long>(detail)};
    for (const ArtOpening& o : openings) {
        key.push_back(std::lround(o.zStart * 100));
        key.push_back(std::lround(o.zEnd * 100));
    }
    return key;
}

}  // namespace

ArtBuildings::MeshPtr ArtBuildings::Row(float length, int side, int variant,
                                        const std::vector<ArtOpening>& all, ArtDetail detail) {
    static MeshCache<std::vector<long>> cache;
    // % keeps the sign of a negative variant, so the count is added before the second %: with 4
    // variants, -1 becomes 3.
    const int wrapped = ((variant % kVariants) + kVariants) % kVariants;
    const int sign = side < 0 ? -1 : 1;
    std::vector<ArtOpening> openings;
    // Openings of the other side are dropped before the key is made, so they neither cut this row
    // nor split its cache entry.
    std::copy_if(all.begin(), all.end(), std::back_inserter(openings),
                 [&](const ArtOpening& o) { return o.OnSide(sign); });
    const std::vector<long> key = Key(length, sign, wrapped, openings, detail);
    return cache.Get(key, [&] { return MakeRow(length, sign, wrapped, openings, detail); });
}

// The rows must come from the same length, side, variant and openings, or houses would change
// shape as the distance grows. The outline serves both as the farthest level and as the shadow
// caster.
void ArtBuildings::Dress(platform::MeshRenderer& renderer, float length, int side, int variant,
                         const std::vector<ArtOpening>& openings) {
    renderer.SetMesh(Row(length, side, variant, openings));
    const MeshPtr outline = Row(length, side, variant, openings, ArtDetail::kOutline);
    // Deep in the fog the blocks alone are left.
    renderer.SetLods(
        {{Row(length, side, variant, openings, ArtDetail::kFar), kFarDistance}, {outline, kOutlineDistance}});
    renderer.SetShadowMesh(outline);
}

}  // namespace content
