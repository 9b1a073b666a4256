/*
 * Checks the street art's meshes as built geometry and as shared objects. A table pairs mesh
 * makers with the box each must fill, and helper checks test normals, winding and bounds. Other
 * tests compare the cheaper details with the near mesh and keep house rows on their side and out
 * of the openings. Sharing is tested by comparing mesh pointers, so equal shapes must come back as
 * the same object. The last tests place a dressed prefab in a scene, collect its renderers in tree
 * order, and rely on the road coming first and the left house row second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ArtMeshChecks.hpp"
#include "content/ArtBuildings.hpp"
#include "content/ArtHouseRows.hpp"
#include "content/ArtKit.hpp"
#include "content/ArtPalette.hpp"
#include "content/ArtProps.hpp"
#include "content/ArtSite.hpp"
#include "content/ArtStreet.hpp"
#include "content/ArtVehicles.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

using namespace content;
using glm::vec3;
using MeshPtr = ArtKit::MeshPtr;

// One row of the table below. The maker is a function, so no mesh is built until the test runs it,
// and the name labels any failure.
struct Case {
    const char* name;
    std::function<MeshPtr()> make;
    vec3 min, max;  // the box the mesh's documented size and anchor promise
};

const Case kCases[] = {
    {"road 20", [] { return ArtStreet::Road(20); }, {-13, -0.1f, 0}, {13, 0.19f, 20}},
    {"zebra", [] { return ArtStreet::Zebra(); }, {-5.6f, 0, -1.5f}, {5.6f, 0.02f, 1.5f}},
    {"lamp post", [] { return ArtStreet::LampPost(); }, {-1.9f, 0, -0.2f}, {0.2f, 5.55f, 0.2f}},
    {"tree", [] { return ArtStreet::Tree(); }, {-1.4f, 0, -1.4f}, {1.4f, 4.5f, 1.4f}},
    {"finish arch", [] { return ArtStreet::FinishArch(); }, {-6.95f, 0, -0.5f}, {6.95f, 6.5f, 0.8f}},
    {"car body",
     [] { return ArtVehicles::CarBody(ArtPalette::kRed); },
     {-0.97f, -0.6f, -2.06f},
     {0.97f, 0.4f, 2.06f}},
    {"car cab",
     [] { return ArtVehicles::CarCab(ArtPalette::kBlue); },
     {-0.8f, -0.3f, -0.95f},
     {0.8f, 0.3f, 0.95f}},
    {"car",
     [] { return ArtVehicles::Car(ArtPalette::kYellow); },
     {-0.97f, -0.6f, -2.06f},
     {0.97f, 1.0f, 2.06f}},
    {"traffic light", [] { return ArtProps::LightPole(); }, {-0.33f, 0, -0.4f}, {0.33f, 5.0f, 0.25f}},
    {"sign",
     [] { return ArtProps::SignBoard(ArtPalette::kBlue); },
     {-1.2f, -0.13f, -0.7f},
     {1.2f, 0.12f, 0.7f}},
    {"hydrant", [] { return ArtProps::Hydrant(); }, {-0.3f, 0, -0.3f}, {0.3f, 1.08f, 0.3f}},
    {"pipe", [] { return ArtProps::Pipe(9.7f); }, {-0.24f, -0.45f, -0.3f}, {9.85f, 0.65f, 0.3f}},
    {"trunk", [] { return ArtProps::Trunk(); }, {-0.95f, -5, -0.36f}, {1.05f, 5, 0.36f}},
    {"crown", [] { return ArtProps::Crown(); }, {-1.3f, -1.3f, -1.3f}, {1.3f, 1.3f, 1.3f}},
    {"shop sign", [] { return ArtProps::ShopSign(); }, {-0.8f, -0.4f, -0.08f}, {0.8f, 0.4f, 0.08f}},
    {"wall",
     [] {
         // The size is centred on the origin, so 1 by 10 by 18 gives half sizes 0.5, 5 and 9. The
         // box below adds 0.15 at the sides, ends and top, while the bottom stays flush at -5.
         return ArtProps::Wall({1, 10, 18});
     },
     {-0.65f, -5, -9.15f},
     {0.65f, 5.15f, 9.15f}},
    {"barrel", [] { return ArtSite::Barrel(); }, {-0.55f, -0.55f, -0.55f}, {0.55f, 0.58f, 0.55f}},
    {"debris", [] { return ArtSite::Debris(); }, {-0.42f, -0.35f, -0.42f}, {0.42f, 0.42f, 0.42f}},
    {"hammer", [] { return ArtSite::HammerHead(); }, {-1.15f, -0.75f, -0.85f}, {1.15f, 4.75f, 0.85f}},
    {"gantry", [] { return ArtSite::Gantry(7.6f); }, {-7, 0, -0.4f}, {7, 7.8f, 0.4f}},
    {"fence", [] { return ArtSite::Fence(6); }, {-0.25f, 0, -0.25f}, {0.25f, 1.7f, 6.25f}},
    {"barrier", [] { return ArtSite::Barrier(); }, {-1, 0, -0.35f}, {1, 1.2f, 0.35f}},
    {"crane mast", [] { return ArtSite::CraneMast(); }, {-1.1f, 0, -1.1f}, {1.1f, 12.5f, 1.1f}},
    {"crane jib", [] { return ArtSite::CraneJib(); }, {-0.7f, -3.4f, -2.9f}, {0.7f, 1.45f, 8.5f}},
};

TEST(ArtKitTest, EveryMeshIsSoundAndKeepsItsSizeAndAnchor) {
    for (const Case& c : kCases) {
        const MeshPtr mesh = c.make();
        // A null mesh ends the whole test here, because the checks below dereference it.
        ASSERT_TRUE(mesh) << c.name;
        // A fatal failure inside this helper only leaves the helper, so the bounds are still
        // checked afterwards.
        art_test::ExpectSound(*mesh, c.name);
        art_test::ExpectBounds(*mesh, c.min, c.max, c.name);
    }
}

// The cheaper details of a look are sound, cost fewer triangles and fit inside the near mesh,
// which is what culling goes by.
TEST(ArtKitTest, FarAndOutlineDetailsAreCheaperAndFitInsideTheLook) {
    // The house row's maker captures this list by reference, so it has to outlive the loop over
    // the looks.
    const std::vector<ArtOpening> openings{{8, 14}};
    const struct {
        const char* name;
        std::function<MeshPtr(ArtDetail)> make;
    } looks[] = {
        {"house row", [&](ArtDetail d) { return ArtBuildings::Row(24, -1, 2, openings, d); }},
        {"road", [](ArtDetail d) { return ArtStreet::Road(22, d); }},
        {"lamp post", [](ArtDetail d) { return ArtStreet::LampPost(d); }},
        {"tree", [](ArtDetail d) { return ArtStreet::Tree(d); }},
        {"finish arch", [](ArtDetail d) { return ArtStreet::FinishArch(d); }},
        {"gantry", [](ArtDetail d) { return ArtSite::Gantry(9.6f, d); }},
    };
    for (const auto& look : looks) {
        const MeshPtr near = look.make(ArtDetail::kNear);
        for (ArtDetail detail : {ArtDetail::kFar, ArtDetail::kOutline}) {
            const std::string what =
                std::string(look.name) + (detail == ArtDetail::kFar ? " far" : " outline");
            SCOPED_TRACE(what);
            const MeshPtr cheaper = look.make(detail);
            art_test::ExpectSound(*cheaper, what);
            // Each cheaper detail is measured against the near mesh only; far and outline are not
            // ranked against each other.
            EXPECT_LT(cheaper->triangleCount(), near->triangleCount());
            for (int axis = 0; axis < 3; ++axis) {
                // The tolerance absorbs float rounding where both meshes end on the same plane.
                EXPECT_GE(cheaper->bounds().min[axis], near->bounds().min[axis] - 1e-4f) << "axis " << axis;
                EXPECT_LE(cheaper->bounds().max[axis], near->bounds().max[axis] + 1e-4f) << "axis " << axis;
            }
        }
    }
    // Multiplying the outline's count avoids integer division: a near row of 800 triangles allows
    // an outline of at most 100.
    EXPECT_LE(ArtBuildings::Row(24, 1, 0, {}, ArtDetail::kOutline)->triangleCount() * 8,
              ArtBuildings::Row(24, 1, 0)->triangleCount())
        << "a house row's outline is a block a house";
}

TEST(ArtKitTest, MeshesAreMadeOncePerShape) {
    // These compare pointers, not contents. Both results live until the end of the statement, so
    // the second call can find the first one's mesh still in use.
    EXPECT_EQ(ArtStreet::Road(24), ArtStreet::Road(24));
    EXPECT_NE(ArtStreet::Road(24), ArtStreet::Road(26));
    EXPECT_EQ(ArtVehicles::Car(ArtPalette::kWhite), ArtVehicles::Car(ArtPalette::kWhite));
    EXPECT_NE(ArtVehicles::Car(ArtPalette::kWhite), ArtVehicles::Car(ArtPalette::kGreen));
    // Variants wrap around, so 2 and 2 + kVariants must lead to the same mesh and not to a second
    // copy.
    EXPECT_EQ(ArtBuildings::Row(20, 1, 2), ArtBuildings::Row(20, 1, 2 + ArtBuildings::kVariants));
}

TEST(ArtKitTest, AHouseRowIsSharedWhileUsedAndNotKeptAfter) {
    // Kept for good, the rows of every street seen piled up for as long as the game ran.
    const std::weak_ptr<const platform::Mesh> gone = ArtBuildings::Row(21.5f, 1, 3);
    // The only owner was the temporary returned by Row, which died at the end of the declaration
    // above. A cache holding a strong reference would keep the mesh alive and fail here. No other
    // test in this file uses the length 21.5.
    EXPECT_TRUE(gone.expired());
    const MeshPtr used = ArtBuildings::Row(21.5f, 1, 3);
    EXPECT_EQ(used, ArtBuildings::Row(21.5f, 1, 3));
}

TEST(ArtKitTest, HouseRowsStandOnTheirSideAndLeaveTheOpeningsFree) {
    const std::vector<ArtOpening> openings{{8, 14}};
    for (int side : {-1, 1}) {
        for (int variant = 0; variant < ArtBuildings::kVariants; ++variant) {
            SCOPED_TRACE("side " + std::to_string(side) + " variant " + std::to_string(variant));
            const MeshPtr row = ArtBuildings::Row(24, side, variant, openings);
            art_test::ExpectSound(*row, "row");
            int wrongSide = 0, inOpening = 0;
            for (const vec3& p : row->positions()) {
                // Multiplying by the side mirrors the left row onto positive x, so one limit
                // serves both rows.
                if (static_cast<float>(side) * p.x < ArtStreet::kFacadeX - 1.7f) ++wrongSide;
                // The opening from 8 to 14 is narrowed by 0.3 at each end, and points at ground
                // level, up to 0.05 high, are allowed in it.
                if (p.z > 8.3f && p.z < 13.7f && p.y > 0.05f) ++inOpening;  // eaves may overhang a little
            }
            EXPECT_EQ(wrongSide, 0) << "reaches over the sidewalk or the road";
            EXPECT_EQ(inOpening, 0) << "a house stands in the side street";
            EXPECT_GE(row->bounds().max.y, 6.0f);
            EXPECT_NEAR(row->bounds().min.z, 0, 0.4f);
            EXPECT_NEAR(row->bounds().max.z, 24, 0.4f);
        }
    }
}

TEST(ArtKitTest, AnOpeningOnOneSideLeavesTheOtherBuilt) {
    // The third value limits the opening to one side, here -1 for the left.
    const std::vector<ArtOpening> left{{4, 20, -1}};
    EXPECT_NE(ArtBuildings::Row(24, -1, 0, left), ArtBuildings::Row(24, -1, 0));
    // Equal pointers require that an opening on the other side makes no difference to which shared
    // mesh is found; an identical second mesh would fail.
    EXPECT_EQ(ArtBuildings::Row(24, 1, 0, left), ArtBuildings::Row(24, 1, 0))
        << "the right-hand row ignores it";
}

TEST(ArtKitTest, HouseVariantsDiffer) {
    // Height plus vertex count serves as a rough fingerprint of the shape. Comparing pointers
    // would pass even for two identical meshes built separately.
    EXPECT_NE(ArtBuildings::Row(22, 1, 0)->bounds().max.y + ArtBuildings::Row(22, 1, 0)->vertexCount(),
              ArtBuildings::Row(22, 1, 1)->bounds().max.y + ArtBuildings::Row(22, 1, 1)->vertexCount());
}

// Goes depth first, adding an object's own renderer before those of its children. The tests below
// index the result, so this order matters.
void CollectRenderers(platform::GameObject& object, std::vector<platform::MeshRenderer*>& out) {
    if (auto* r = object.GetComponent<platform::MeshRenderer>()) out.push_back(r);
    for (platform::GameObject* child : object.children()) CollectRenderers(*child, out);
}

// A block template dressed at build time, copied to two places along the street.
const platform::Prefab& DressedBlock() {
    // Being static, the prefab is built on the first call and shared by the tests that follow.
    static const platform::Prefab prefab("dressed", [](platform::GameObject& root) {
        ArtKit::DressStreet(root, 26, {{9, 12}});
    });
    return prefab;
}

std::vector<platform::MeshRenderer*> RenderersOf(platform::GameObject& block) {
    std::vector<platform::MeshRenderer*> renderers;
    CollectRenderers(block, renderers);
    return renderers;
}

TEST(ArtKitTest, ADressedStreetIsAHandfulOfSharedMeshesWithOneMaterialAndTheLampsGlow) {
    platform::Scene scene;
    const auto renderers = RenderersOf(scene.Instantiate(DressedBlock(), vec3(0, 0, 40)));
    // Fatal, so that the index into the list at the end of the test is in range.
    ASSERT_GE(renderers.size(), 4u);
    EXPECT_LE(renderers.size(), 12u);
    int glowing = 0;
    for (auto* r : renderers) {
        // The lamp parts are recognised by their shared mesh pointers, which works because each
        // call returns the same mesh.
        const bool lampLight = r->mesh() == ArtStreet::LampLight() || r->mesh() == ArtStreet::LampGlow();
        glowing += lampLight;
        if (!lampLight) {
            EXPECT_EQ(r->material(), ArtKit::Material());
            continue;
        }
        EXPECT_GT(glm::length(r->material()->emission), 0.5f) << "lit in the shade too";
        EXPECT_FALSE(r->castShadows);
    }
    EXPECT_EQ(glowing, 4) << "a light and a halo on each of two lamps";
    EXPECT_EQ(renderers[0]->mesh(), ArtStreet::Road(26));
}

// The houses follow from where a copy stands: the same place always gets the same houses.
TEST(ArtKitTest, HousesDependOnWhereTheStretchStands) {
    // Steps along in stretches of 26, the block's length, to the first place whose variant differs
    // from the one at 0. The search ends only if the variant changes somewhere along the street.
    int z = 0;
    while (ArtHouseRows::VariantAt(static_cast<float>(z)) == ArtHouseRows::VariantAt(0)) z += 26;
    platform::Scene scene;
    const auto first = RenderersOf(scene.Instantiate(DressedBlock(), vec3(0)));
    const auto again = RenderersOf(scene.Instantiate(DressedBlock(), vec3(0)));
    const auto other = RenderersOf(scene.Instantiate(DressedBlock(), vec3(0, 0, static_cast<float>(z))));
    // Fatal because the checks below index both lists.
    ASSERT_EQ(first.size(), other.size());
    const std::vector<ArtOpening> openings{{9, 12}};
    const int variant = ArtHouseRows::VariantAt(0);
    EXPECT_EQ(first[1]->mesh(), ArtBuildings::Row(26, -1, variant, openings));
    // Two copies standing at the same place share one row mesh.
    EXPECT_EQ(first[1]->mesh(), again[1]->mesh());
    EXPECT_NE(first[1]->mesh(), other[1]->mesh());
    // The same houses far off and in the shadow map.
    ASSERT_EQ(first[1]->lods().size(), 2u);
    // The far and shadow meshes must use the same variant and openings as the near one, or the
    // houses would change shape with distance or cast another house's shadow.
    EXPECT_EQ(first[1]->lods()[0].mesh, ArtBuildings::Row(26, -1, variant, openings, ArtDetail::kFar));
    EXPECT_EQ(first[1]->shadowMesh(), ArtBuildings::Row(26, -1, variant, openings, ArtDetail::kOutline));
}

}  // namespace
