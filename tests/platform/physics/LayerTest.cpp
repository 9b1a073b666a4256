/*
 * Checks the settings a collider carries, its layer and mask and its material, along with the
 * body's swept collision. Tests set them through the collider or body, let boxes fall, slide or
 * fly, and judge the outcome by where they end and what the recorders heard. Several are tables of
 * cases, with the expected result worked out beforehand from the rule under test.
 */
#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::PhysicsMaterial;
using Texts = std::vector<std::string>;

constexpr std::uint32_t kAll = Collider::kAllLayers;

// A box falls onto a floor (solid or a zone); who meets whom follows the two layers and masks.
struct MeetCase {
    const char* name;
    // Layers and masks are bit sets. Two colliders meet when boxMask & floorLayer or floorMask &
    // boxLayer is non-zero: with box 2/0 and floor 4/2, 0 & 4 is 0 but 2 & 2 is 2, so they meet;
    // with 2/4 and 1/8 both are 0.
    std::uint32_t boxLayer, boxMask;
    std::uint32_t floorLayer, floorMask;
    bool floorIsTrigger;
    bool meet;
};

class Meeting : public PhysicsTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(Meeting, EitherMaskHoldingTheOthersLayerIsEnough) {
    const MeetCase& c = GetParam();
    auto& floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4}, c.floorIsTrigger);
    floor.GetComponent<BoxCollider>()->SetLayers(c.floorLayer, c.floorMask);
    auto& box = Box("box", {0, 1, 0}, {1, 1, 1});
    box.GetComponent<BoxCollider>()->SetLayers(c.boxLayer, c.boxMask);
    Body(box);
    Run(1.5);
    // A box that meets a solid floor rests at 0.5; otherwise 1.5 s of falling takes it far below
    // 0. A zone holds nothing up, so there both sides of the check are false even when the two
    // meet.
    const bool restsOnFloor = box.transform().position().y > 0;
    EXPECT_EQ(restsOnFloor, c.meet && !c.floorIsTrigger);
    const Texts heard = HeardBy("floor");
    // Looks at the first notice alone, as a box falling through a zone may leave an exit behind
    // it.
    const bool floorHeard =
        !heard.empty() && heard.front() == (c.floorIsTrigger ? "enter:box" : "collision:box");
    EXPECT_EQ(floorHeard, c.meet) << ::testing::PrintToString(heard);
    if (!c.meet) {
        EXPECT_EQ(HeardBy("box"), Texts{});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Meeting,
                         ::testing::Values(MeetCase{"Defaults", Collider::kDefaultLayer, kAll,
                                                    Collider::kDefaultLayer, kAll, false, true},
                                           MeetCase{"NeitherMaskHoldsTheOther", 2, 0, 1, 0, false, false},
                                           MeetCase{"OnlyTheBodyLooks", 2, 1, 1, 0, false, true},
                                           MeetCase{"OnlyTheFloorLooks", 2, 0, 4, 2, false, true},
                                           MeetCase{"MasksHoldOtherLayers", 2, 4, 1, 8, false, false},
                                           MeetCase{"LayerZeroStillLooksWithItsMask", 0, kAll, 1, 4, false,
                                                    true},
                                           MeetCase{"LayerZeroIsSeenByNoMask", 0, 0, 1, kAll, false, false},
                                           MeetCase{"ZoneWatchingTheBodysLayer", 2, 0, 0, 2, true, true},
                                           MeetCase{"ZoneWatchingAnotherLayer", 2, 0, 0, 4, true, false},
                                           MeetCase{"ZoneSeenByTheBodysMask", 2, 8, 8, 0, true, true},
                                           MeetCase{"ZoneOnNoLayerSeenByNoOne", 2, kAll, 0, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LayersChangedAtRunTimeEndTheOverlapAndTheSupport) {
    auto& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& floor = Box("floor", {0, -3, 0}, {4, 1, 4}, false, false);
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1});
    Body(box);
    Run(1.0);
    // The floor's top is at -2.5, so the box rests at -2.0 with its upper half still inside the
    // zone, which ends at -2.
    ASSERT_GT(box.transform().position().y, -2.6f);  // resting on the floor, inside the zone
    ASSERT_EQ(HeardBy("zone"), Texts{"enter:box"});
    // From here no mask holds the other's layer: 0 & 0 and 1 & 2 for the zone, 0 & 1 and 1 & 2 for
    // the floor. The zone is still active, so it reports an exit.
    box.GetComponent<BoxCollider>()->SetLayers(2, 0);
    zone.GetComponent<BoxCollider>()->SetLayers(0, 1);
    floor.GetComponent<BoxCollider>()->SetLayers(1, 1);
    Run(1.0);
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:box", "exit:box"}));
    EXPECT_LT(box.transform().position().y, -4.0f);  // fell through the floor
}

struct SlideCase {
    const char* name;
    float boxFriction, groundFriction;
    float minDistance, maxDistance;  // after 1 s from 5 units per second
};

class Slide : public PhysicsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slide, FrictionOfEitherSurfaceSetsHowFarABoxSlides) {
    const SlideCase& c = GetParam();
    auto& ground = Ground();
    ground.GetComponent<BoxCollider>()->SetMaterial({c.groundFriction, 0});
    auto& box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, false, false);
    box.GetComponent<BoxCollider>()->SetMaterial({c.boxFriction, 0});
    auto& rb = Body(box);
    Run(0.2);  // settled on the ground
    rb.SetVelocity({5, 0, 0});
    const float start = box.transform().position().x;
    Run(1.0);
    const float distance = box.transform().position().x - start;
    // With one friction at 0 the box must cover the full 5 units in 1 s, so a zero on either side
    // wins; a mean of 0.3 would cut it to about 3.5. At 1.2 on both it stops after about 1.1.
    EXPECT_GE(distance, c.minDistance);
    EXPECT_LE(distance, c.maxDistance);
}

// 0.6 against 0.6 stops a box from 5 units per second in about 0.85 s, after about 2.1 units.
INSTANTIATE_TEST_SUITE_P(Cases, Slide,
                         ::testing::Values(SlideCase{"DefaultMaterials", 0.6f, 0.6f, 1.6f, 2.6f},
                                           SlideCase{"FrictionFreeBoxKeepsGoing", 0, 0.6f, 4.9f, 5.05f},
                                           SlideCase{"IceUnderAnyBox", 0.6f, 0, 4.9f, 5.05f},
                                           SlideCase{"RougherSurfacesStopSooner", 1.2f, 1.2f, 0.6f, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RestitutionGivesTheFallBack) {
    Ground();
    auto& dead = Box("dead", {-3, 3, 0}, {1, 1, 1}, false, false);
    auto& lively = Box("lively", {3, 3, 0}, {1, 1, 1}, false, false);
    // The ground keeps its default material, as does the dead box, so a bounce can only come from
    // this collider's value of 1.
    lively.GetComponent<BoxCollider>()->SetMaterial({0.6f, 1});
    Body(dead);
    Body(lively);
    float deadHighest = 0, livelyHighest = 0;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        const float y = lively.transform().position().y;
        // Heights count only once the lively box has come down; the drop from 3 would otherwise be
        // taken for a bounce. Both boxes start level, so the other is down by then too.
        if (!landed) {
            landed = y < 0.6f;
            continue;
        }
        livelyHighest = std::max(livelyHighest, y);
        deadHighest = std::max(deadHighest, dead.transform().position().y);
    }
    ASSERT_TRUE(landed);
    EXPECT_GT(livelyHighest, 1.5f);
    EXPECT_LT(deadHighest, 0.6f);
}

TEST_F(PhysicsTest, MaterialValuesOutOfRangeAreClamped) {
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1}, false, false);
    auto* collider = box.GetComponent<BoxCollider>();
    EXPECT_EQ(collider->material(), platform::DefaultPhysicsMaterial());
    collider->SetMaterial({-1, 3});
    EXPECT_EQ(collider->material().friction, 0);
    EXPECT_EQ(collider->material().restitution, 1);
}

// A small box shot at a thin wall, 4 units a step: without a sweep it passes through.
class Swept : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Swept, SweptCollisionStopsASmallFastBodyAtAThinWall) {
    const bool swept = GetParam();
    Box("wall", {5, 0, 0}, {0.05f, 4, 4});
    auto& bullet = Box("bullet", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, false, false);
    auto& rb = Body(bullet, false);
    EXPECT_FALSE(rb.sweptCollision());  // off unless asked for
    rb.SetSweptCollision(swept);
    rb.SetVelocity({200, 0, 0});
    // Ten steps take a box that meets nothing through 4 and 8 to 40; the wall at 5 lies between
    // two stops and is never touched.
    Run(0.2);
    if (swept) {
        EXPECT_LT(bullet.transform().position().x, 5.0f);
        EXPECT_EQ(HeardBy("wall"), Texts{"collision:bullet"});
    } else {
        EXPECT_GT(bullet.transform().position().x, 20.0f);
        EXPECT_EQ(HeardBy("wall"), Texts{});
    }
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, Swept, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
}  // namespace physics_test
