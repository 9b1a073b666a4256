/*
 * Checks which trigger and collision notifications are sent, to whom and in what order. The tests
 * place boxes with Box, give some of them bodies, move them by velocity or by transform, and then
 * compare the shared list that the Recorder components filled while the world stepped. The list
 * keeps the order of arrival, so HeardAll checks order across objects and HeardBy checks it for
 * one listener. A parameterised suite covers a visitor passing a zone, and the single tests cover
 * compound bodies and colliders whose trigger flag changes.
 */
#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

using Texts = std::vector<std::string>;

// How the visitor moves past a zone standing at the origin (2 x 2 x 2).
enum class Mover { Velocity, KinematicTransform };

struct ZoneCase {
    const char* name;
    Mover mover;
    // With Velocity the visitor can overshoot this by up to one step of 0.08, as the speed drops
    // to 0 only once x has reached it.
    float stopAtX;  // the visitor goes from x = -4 towards +x and stops here
    bool visitorIsTrigger;
    Texts zoneHears;
    Texts visitorHears;
};

class ZoneVisit : public PhysicsTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneVisit, ReportsOneEnterAndAnExitOnlyWhenItLeaves) {
    const ZoneCase& c = GetParam();
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& visitor = Box("visitor", {-4, 0, 0}, {0.5f, 0.5f, 0.5f}, c.visitorIsTrigger);
    // Moving by transform goes with a kinematic body, moving by velocity with a dynamic one;
    // gravity is off so that the path stays level.
    auto& rb = Body(visitor, false, c.mover == Mover::KinematicTransform);
    const float speed = 4.0f;
    // 200 steps of 0.08 could cover 16 units, so even the 10 units from -4 to 6 are done after
    // about 125 steps. The rest shows that nothing more is reported at rest.
    for (int i = 0; i < 200; ++i) {
        const float x = visitor.transform().position().x;
        if (c.mover == Mover::Velocity) {
            rb.SetVelocity({x < c.stopAtX ? speed : 0.0f, 0, 0});
        } else if (x < c.stopAtX) {
            // 0.02 is the fixture's step length, so both movers advance at the same speed.
            visitor.transform().SetPosition({std::min(x + speed * 0.02f, c.stopAtX), 0, 0});
        }
        Step();
    }
    EXPECT_EQ(HeardBy("zone"), c.zoneHears);
    EXPECT_EQ(HeardBy("visitor"), c.visitorHears);
}

// The zone ends at x = -1 and 1 and the visitor is 0.25 to each side. Stopping at 6 is well clear,
// 0 and 0.2 are inside, and at -2.5 the leading side gets no further than about -2.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneVisit,
    ::testing::Values(ZoneCase{"DynamicPassesThrough",
                               Mover::Velocity,
                               6,
                               false,
                               {"enter:visitor", "exit:visitor"},
                               {"enter:zone", "exit:zone"}},
                      ZoneCase{
                          "DynamicStaysInside", Mover::Velocity, 0, false, {"enter:visitor"}, {"enter:zone"}},
                      ZoneCase{"KinematicPassesThrough",
                               Mover::KinematicTransform,
                               6,
                               false,
                               {"enter:visitor", "exit:visitor"},
                               {"enter:zone", "exit:zone"}},
                      ZoneCase{"KinematicStaysInside",
                               Mover::KinematicTransform,
                               0.2f,
                               false,
                               {"enter:visitor"},
                               {"enter:zone"}},
                      ZoneCase{"TriggerBodyThroughTrigger",
                               Mover::KinematicTransform,
                               6,
                               true,
                               {"enter:visitor", "exit:visitor"},
                               {"enter:zone", "exit:zone"}},
                      ZoneCase{"StopsShort", Mover::Velocity, -2.5f, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// All three boxes overlap, but none has a body, and a pair without a body is not reported.
TEST_F(PhysicsTest, StaticCollidersNeverReportToEachOther) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    Box("wall", {0.5f, 0, 0}, {1, 1, 1});
    Box("other zone", {-0.5f, 0, 0}, {1, 1, 1}, true);
    Run(0.5);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(PhysicsTest, TriggerBodyOverStaticSolidReportsToBoth) {
    // The player's volume once it has become a trigger: it still meets solid hazards.
    auto& player = Box("player", {-3, 0, 0}, {1, 1, 1}, true);
    Body(player, false, true);
    Box("car", {0, 0, 0}, {1, 1, 1});
    // One step apart from the car first, so the overlap begins with the move and not with the
    // creation.
    Step();
    player.transform().SetPosition({0, 0, 0});
    Run(0.1);
    EXPECT_EQ(HeardAll(), (Texts{"player enter:car", "car enter:player"}));
}

// The visitor was enabled first, so it hears first in each pair. Zone b is enabled before zone a,
// so an order by name would fail here.
TEST_F(PhysicsTest, BothSidesHearInTheOrderTheCollidersWereEnabled) {
    auto& visitor = Box("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(visitor, false, true);
    Box("zone b", {0, 0, 0}, {2, 2, 2}, true);
    Box("zone a", {0, 0, 0}, {3, 3, 3}, true);
    Run(0.1);
    EXPECT_EQ(HeardAll(), (Texts{"visitor enter:zone b", "zone b enter:visitor", "visitor enter:zone a",
                                 "zone a enter:visitor"}));
}

// Zone a is enabled before zone b, so a single list in enable order would put the enter first; the
// exit has to win over that order.
TEST_F(PhysicsTest, InOneStepExitsComeBeforeEnters) {
    Box("zone a", {0, 0, 0}, {2, 2, 2}, true, false);
    Box("zone b", {10, 0, 0}, {2, 2, 2}, true, false);
    auto& visitor = Box("visitor", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(visitor, false, true);
    Step();
    visitor.transform().SetPosition({0, 0, 0});  // from b to a in one step
    Step();
    EXPECT_EQ(HeardBy("visitor"), (Texts{"enter:zone b", "exit:zone b", "enter:zone a"}));
}

TEST_F(PhysicsTest, CompoundChildIsNamedAndItsBodyHearsToo) {
    auto& car = scene().CreateObject("car");
    car.transform().SetPosition({-4, 0, 0});
    car.AddComponent<Recorder>(heard_);
    auto& rb = Body(car, false);
    Box("front", {-3, 0, 0}, {1, 1, 1}, false, true, &car);
    Box("back", {-5, 0, 0}, {1, 1, 1}, false, false, &car);
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    rb.SetVelocity({4, 0, 0});
    // After 2 units the front's leading side is at -0.5, past the zone's edge at -1, while the
    // back's is at -2.5.
    Run(0.5);  // the front is inside, the back still short of the zone
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:front"}));
    EXPECT_EQ(HeardBy("front"), (Texts{"enter:zone"}));
    // The car has no collider of its own; it hears through its body.
    EXPECT_EQ(HeardBy("car"), (Texts{"enter:zone"}));
    // After 4 units the front spans 0.5 to 1.5 and still overlaps the zone, so no exit is due, and
    // the back spans -1.5 to -0.5.
    Run(0.5);  // both inside: the back enters, the front does not again
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:front", "enter:back"}));
    ASSERT_NE(scene().Find("front"), nullptr);
    EXPECT_EQ(scene().Find("front")->GetComponent<platform::BoxCollider>()->attachedRigidbody(), &rb);
}

// The hull lies wholly within the sensor, yet both belong to the car's body.
TEST_F(PhysicsTest, PartsOfOneBodyDoNotReportEachOther) {
    auto& car = scene().CreateObject("car");
    Body(car, false);
    Box("hull", {0, 0, 0}, {1, 1, 1}, false, true, &car);
    Box("sensor", {0, 0, 0}, {2, 2, 2}, true, true, &car);
    Run(0.2);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(PhysicsTest, TriggerFlippedToSolidStopsAFallingBody) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, true);
    auto& box = Box("box", {0, 3, 0}, {1, 1, 1});
    Body(box);
    Step();
    // The box's underside is still near 2.5, so it has not touched the floor as a trigger and only
    // the collision is heard.
    scene().Find("floor")->GetComponent<platform::BoxCollider>()->SetTrigger(false);
    Run(2.0);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(HeardBy("box"), (Texts{"collision:floor"}));
}

TEST_F(PhysicsTest, SolidFlippedToTriggerLetsTheBodyFallThrough) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    Body(box);
    Run(0.5);
    ASSERT_EQ(HeardBy("box"), (Texts{"collision:floor"}));
    scene().Find("floor")->GetComponent<platform::BoxCollider>()->SetTrigger(true);
    Run(1.5);
    // The floor reaches down to -1, so below -1.5 the box has left it and the exit is due.
    EXPECT_LT(box.transform().position().y, -2.0f);
    EXPECT_EQ(HeardBy("box"), (Texts{"collision:floor", "enter:floor", "exit:floor"}));
    EXPECT_EQ(HeardBy("floor"), (Texts{"collision:box", "enter:box", "exit:box"}));
}

TEST_F(PhysicsTest, OwnColliderTurnedTriggerReportsTheSolidsItTouches) {
    Ground();
    auto& player = Box("player", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = Body(player);
    Run(0.5);
    // Comes before the trigger flag: a dynamic body with only a trigger is no longer held up by
    // the ground and would fall.
    rb.SetKinematic(true);
    player.GetComponent<platform::BoxCollider>()->SetTrigger(true);
    Run(0.5);
    // The contact that already existed as a collision is reported again as an enter, with no new
    // movement.
    EXPECT_EQ(HeardBy("player"), (Texts{"collision:ground", "enter:ground"}));
    EXPECT_NEAR(player.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
