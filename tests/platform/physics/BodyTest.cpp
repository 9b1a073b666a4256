/*
 * Drops, pushes, freezes and teleports rigid bodies in a scene stepped by 0.02 s, then compares
 * their poses and velocities with motion worked out by hand. The fixture's helpers build the
 * colliders and bodies, and its Run and Step advance the world; poses are read back through the
 * transforms. Two parameterized suites repeat one scenario over different constraints or different
 * ways to wake a body. The tests of repeatability build separate worlds and compare the results
 * exactly instead of within a tolerance.
 */
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.hpp"
#include "platform/physics/MeshCollider.hpp"

namespace physics_test {
namespace {

using platform::RigidbodyConstraints;
using Texts = std::vector<std::string>;

TEST_F(PhysicsTest, FallsUnderGravityAndReadsBackItsVelocity) {
    auto& box = Box("box", {0, 10, 0}, {1, 1, 1});
    auto& rb = Body(box);
    Run(1.0);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    // One second of free fall covers 4.905 m. Adding speed once per 0.02 s step can shift that by
    // about 0.1 m, which the tolerance of 0.15 allows for.
    EXPECT_NEAR(box.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(PhysicsTest, WithoutGravityABodyKeepsItsVelocity) {
    auto& box = Box("box", {0, 10, 0}, {1, 1, 1});
    auto& rb = Body(box, false);
    rb.SetVelocity({0, 0, 2});
    Run(1.0);
    EXPECT_NEAR(box.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(box.transform().position().z, 2.0f, 0.01f);
    EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-4f);
}

// One start state and its outcome after a second. Velocity and spin are set once, before the run,
// and are not renewed.
struct FreezeCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    RigidbodyConstraints constraints;
    glm::vec3 velocity;
    glm::vec3 spin;  // radians per second
    bool gravity;
    glm::vec3 expectedMove;  // after 1 s
    bool expectTurned;
};

class Freeze : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freeze, HoldsOnlyTheFrozenAxes) {
    const FreezeCase& c = GetParam();
    auto& box = Box("box", {0, 10, 0}, {1, 1, 1});
    auto& rb = Body(box, c.gravity);
    rb.SetConstraints(c.constraints);
    rb.SetVelocity(c.velocity);
    rb.SetAngularVelocity(c.spin);
    Run(1.0);
    const glm::vec3 moved = box.transform().position() - glm::vec3(0, 10, 0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(moved[axis], c.expectedMove[axis], 0.15f) << "axis " << axis;
    // The box starts unrotated, so the angle of its rotation is the whole turn, whatever the axis.
    // In the Free case 2 rad/s for one second gives about 2 rad, well past the 0.5 asked for.
    const float turned = glm::angle(box.transform().rotation());
    if (c.expectTurned) {
        EXPECT_GT(turned, 0.5f);
    } else {
        EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
}

// Each row gives the body motion along a frozen axis, a free one or both, so that a constraint
// that holds too little or too much fails. In the last row x must stay at 0 despite a speed of 3,
// while gravity still pulls the box down by 0.5 * 9.81 = 4.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, Freeze,
    ::testing::Values(
        FreezeCase{"Free", RigidbodyConstraints::None, {3, 0, 0}, {0, 2, 0}, false, {3, 0, 0}, true},
        FreezeCase{"PositionX",
                   RigidbodyConstraints::FreezePositionX,
                   {3, 0, 2},
                   {0, 0, 0},
                   false,
                   {0, 0, 2},
                   false},
        FreezeCase{"PositionYAgainstGravity",
                   RigidbodyConstraints::FreezePositionY,
                   {0, 0, 0},
                   {0, 0, 0},
                   true,
                   {0, 0, 0},
                   false},
        FreezeCase{"RotationOnly",
                   RigidbodyConstraints::FreezeRotation,
                   {3, 0, 0},
                   {1, 2, 3},
                   false,
                   {3, 0, 0},
                   false},
        FreezeCase{"RotationAboutYOnly",
                   RigidbodyConstraints::FreezeRotationY,
                   {0, 0, 0},
                   {0, 2, 0},
                   false,
                   {0, 0, 0},
                   false},
        FreezeCase{"RotationAndX",
                   RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX,
                   {3, 0, 0},
                   {0, 2, 0},
                   true,
                   {0, -4.9f, 0},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, PositionWriteTeleportsADynamicBodyAndKeepsItsVelocity) {
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1});
    auto& rb = Body(box, false);
    rb.SetVelocity({1, 0, 0});
    Run(0.5);
    // The jump must not be taken for motion. If it added speed, z would drift past 20 in the next
    // half second; x goes on from 0.5 to 1.0 as if nothing had happened.
    box.transform().SetPosition(box.transform().position() + glm::vec3(0, 0, 20));
    Run(0.5);
    EXPECT_NEAR(box.transform().position().x, 1.0f, 0.03f);
    EXPECT_NEAR(box.transform().position().z, 20.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, PositionWrittenEveryStepWalksABodyAlongTheGround) {
    // How the player walks: its position is written in every fixed update.
    struct Walker : platform::Component {
        void OnFixedUpdate() override {
            // Each step adds 4 * 0.02 = 0.08 m, so the 50 steps of one second make 4 m.
            transform().SetPosition(transform().position() +
                                    glm::vec3(0, 0, 4 * platform::Time::fixedDeltaTime()));
        }
    };
    Ground();
    auto& player = Box("player", {0, 0.5f, 0}, {1, 1, 1});
    Body(player).SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Lets the box settle on the ground before the walking starts.
    Run(0.5);
    player.AddComponent<Walker>();
    Run(1.0);
    EXPECT_NEAR(player.transform().position().z, 4.0f, 0.1f);
    // The ground's top is at 0, so a box of height 1 keeps its centre at 0.5 unless the position
    // writes make it sink or hop.
    EXPECT_NEAR(player.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TurningKinematicStopsTheBodyWhereItIs) {
    auto& box = Box("box", {0, 10, 0}, {1, 1, 1});
    auto& rb = Body(box);
    Run(0.5);
    rb.SetKinematic(true);
    const float y = box.transform().position().y;
    Run(0.5);
    EXPECT_NEAR(box.transform().position().y, y, 1e-4f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0));
    rb.SetKinematic(false);
    Run(0.5);
    // The body starts again from rest. Half a second of fall covers about 1.23 m, so a drop of
    // more than 1 m shows that gravity acts on it again.
    EXPECT_LT(box.transform().position().y, y - 1.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    auto& pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1});
    auto& rb = Body(pusher, false, true);
    auto& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate, false);
    // Fifty moves of 0.1 take the pusher from -3 to 2, and its front face to 2.5. The crate has to
    // end up beyond that face. A move of 0.1 per 0.02 s step is the 5 m/s expected of the velocity
    // below.
    for (int i = 0; i < 50; ++i) {
        pusher.transform().Translate({0.1f, 0, 0});
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 2.5f);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 0.01f);  // reported from its moves
    // The push lasts for many steps, but the crate hears of the collision once, when it begins.
    EXPECT_EQ(HeardBy("crate"), (Texts{"collision:pusher"}));
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
    auto& shelf = Box("shelf", {0, 5, 0}, {4, 1, 4});
    auto& box = Box("box", {0, 6.5f, 0}, {1, 1, 1});
    Body(box);
    Run(1.0);
    // The shelf's top is at 5.5 and the box is half a unit from centre to face, hence 6.0. With
    // the shelf at 2 the same sum gives 3.0. The shelf has no Rigidbody, so writing its transform
    // is all that moves it.
    EXPECT_NEAR(box.transform().position().y, 6.0f, 0.05f);
    shelf.transform().SetPosition({0, 2, 0});  // drop the shelf away from under the box
    Run(1.5);
    EXPECT_NEAR(box.transform().position().y, 3.0f, 0.05f);
}

// Two separate stacks, 10 apart, cover the two ways to lose support: the crate's shelf moves away,
// and the box's table is switched off.
TEST_F(PhysicsTest, SleepingBodiesWakeWhenTheirSupportMovesOrGoes) {
    auto& shelf = Box("shelf", {0, 5, 0}, {4, 1, 4});
    auto& crate = Box("crate", {0, 6.5f, 0}, {1, 1, 1});
    Body(crate);
    auto& table = Box("table", {10, 5, 0}, {4, 1, 4});
    auto& box = Box("box", {10, 6.5f, 0}, {1, 1, 1});
    Body(box);
    Run(3.0);
    // Both must be asleep at this point, or the rest would pass without any waking.
    ASSERT_TRUE(crate.GetComponent<platform::Rigidbody>()->IsSleeping());
    ASSERT_TRUE(box.GetComponent<platform::Rigidbody>()->IsSleeping());
    shelf.transform().SetPosition({0, 2, 0});
    table.SetActive(false);
    Run(1.5);
    EXPECT_NEAR(crate.transform().position().y, 3.0f, 0.05f);
    // With no ground in this scene, the box falls about 11 m in 1.5 s from its rest at 6, far
    // below 0.
    EXPECT_LT(box.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, StaticColliderUnderAMovingParentFollowsIt) {
    auto& holder = scene().CreateObject("holder");
    Box("plate", {0, 0, 0}, {4, 1, 4}, false, false, &holder);
    // Only the parent moves, and no step runs before the ray is cast, so the query itself has to
    // see the plate's new place. Its centre is then at 3 and its top at 3.5.
    holder.transform().SetPosition({0, 3, 0});
    platform::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.gameObject->name(), "plate");
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, ScaledBoxRestsOnItsScaledFace) {
    Ground();
    auto& box = Box("box", {0, 3, 0}, {1, 1, 1});
    box.transform().SetLocalScale({2, 3, 2});
    Body(box).SetConstraints(RigidbodyConstraints::FreezeRotation);
    Run(2.0);
    // A height of 1 scaled by 3 puts the centre 1.5 above the ground.
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, OffsetChildTurnsTheBodyAboutItsCentreOfMass) {
    // A lone collider off to the side: the body turns about the collider, not the pivot.
    auto& sign = scene().CreateObject("sign");
    auto& child = Box("board", {3, 0, 0}, {1, 1, 1}, false, false, &sign);
    Body(sign, false).SetAngularVelocity({0, 2, 0});
    Run(1.0);
    // Turning about the sign's pivot by 2 rad would swing the board about 5 m away on its circle
    // of radius 3. Staying within 0.01 shows that the turn is about the board's own centre.
    EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(3, 0, 0)), 0.0f, 0.01f);
}

TEST_F(PhysicsTest, ConvexHullFromPointsRestsOnTheGround) {
    Ground();
    auto& rock = scene().CreateObject("rock");
    rock.transform().SetPosition({0, 4, 0});
    // A square pyramid, apex up: rests on its base.
    rock.AddComponent<platform::MeshCollider>(
        std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}});
    Body(rock);
    Run(2.0);
    // The base lies at y = 0 in the object's own space, so the pivot itself comes to rest at
    // ground level.
    EXPECT_NEAR(rock.transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(glm::angle(rock.transform().rotation()), 0.0f, 0.02f);
}

TEST_F(PhysicsTest, HullWithoutPointsTakesNoPartUntilItGetsSome) {
    auto& rock = scene().CreateObject("rock");
    auto& hull = rock.AddComponent<platform::MeshCollider>();
    Step();
    EXPECT_TRUE(
        world_.Logged("Collider on \"rock\" has no points; it takes no part in physics until it gets some"));
    platform::RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // The ray below is cast without a step in between, so the new points must count for queries at
    // once.
    hull.SetPoints({{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}, {-1, 1, -1}});
    EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}

// The kind of write by which game code disturbs a sleeping body.
enum class Wake { Velocity, Position, Constraints };

class SleepingBody : public PhysicsTest, public ::testing::WithParamInterface<Wake> {};

TEST_P(SleepingBody, RestsUntilGameCodeTouchesIt) {
    Ground();
    auto& box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = Body(box);
    Run(3.0);
    ASSERT_TRUE(rb.IsSleeping());
    switch (GetParam()) {
        case Wake::Velocity:
            rb.SetVelocity({0, 5, 0});
            break;
        case Wake::Position:
            box.transform().SetPosition({0, 3, 0});
            break;
        case Wake::Constraints:
            rb.SetConstraints(RigidbodyConstraints::FreezePositionX);
            break;
    }
    Step();
    // A single step after the write must be enough to wake the body.
    EXPECT_FALSE(rb.IsSleeping());
    // A changed constraint wakes the box but leaves it on the ground, so height is checked for the
    // other two. After 0.22 s the upward speed of 5 brings it from 0.5 to about 1.36, and the box
    // moved to 3 has fallen to about 2.76.
    if (GetParam() != Wake::Constraints) {
        Run(0.2);
        EXPECT_GT(box.transform().position().y, 1.0f);  // up, not stuck where it slept
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SleepingBody,
                         ::testing::Values(Wake::Velocity, Wake::Position, Wake::Constraints));

TEST_F(PhysicsTest, BodyWithoutCollidersStillMoves) {
    auto& probe = scene().CreateObject("probe");
    probe.transform().SetPosition({0, 10, 0});
    auto& rb = Body(probe);
    rb.SetVelocity({1, 0, 0});
    Run(1.0);
    EXPECT_NEAR(probe.transform().position().x, 1.0f, 0.03f);
    // Free fall for one second ends near 5.1, so being under 6 shows that gravity pulls a body
    // even without a collider.
    EXPECT_LT(probe.transform().position().y, 6.0f);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameState) {
    // Builds a whole world on each call and returns the ten final positions as 30 floats. The
    // values are copied out while the world, which holds the boxes, still exists.
    auto simulate = [] {
        testing_support::TestWorld world(0.02f);
        auto& ground = world.scene().CreateObject("ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<platform::BoxCollider>(glm::vec3(40, 1, 40));
        std::vector<platform::GameObject*> boxes;
        for (int i = 0; i < 10; ++i) {
            auto& box = world.scene().CreateObject("box");
            // Each box is shifted by 0.3 and turned 10 degrees further than the one below, so the
            // pile lands unevenly and small differences between runs can grow.
            box.transform().SetPosition({0.3f * i, 1.0f + 1.1f * i, 0});
            box.transform().SetEulerAngles({0, 10.0f * i, 5});
            box.AddComponent<platform::BoxCollider>();
            box.AddComponent<platform::Rigidbody>();
            boxes.push_back(&box);
        }
        world.Run(3.0);
        std::vector<float> state;
        for (auto* box : boxes) {
            const glm::vec3 p = box->transform().position();
            state.insert(state.end(), {p.x, p.y, p.z});
        }
        return state;
    };
    // Vectors compare element by element with ==, so even a last-digit rounding difference fails.
    EXPECT_EQ(simulate(), simulate());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// A sign-like hull turned on its object (so the body is a compound) tossed onto the ground,
// in a world of its own; first, when asked, a wide crate of two hulls lives and goes, leaving
// its record for the sign.
Pose TossASign(bool afterACrate) {
    testing_support::TestWorld world(0.02f);
    platform::Scene& scene = world.scene();
    scene.CreateObject("ground").AddComponent<platform::BoxCollider>(glm::vec3(40, 1, 40));
    scene.Find("ground")->transform().SetPosition({0, -0.5f, 0});
    const std::vector<glm::vec3> board{{-0.8f, -0.5f, -0.1f}, {0.8f, -0.5f, -0.1f}, {0.8f, 0.5f, -0.1f},
                                       {-0.8f, 0.5f, -0.1f},  {-0.8f, -0.5f, 0.1f}, {0.8f, -0.5f, 0.1f},
                                       {0.8f, 0.5f, 0.1f},    {-0.8f, 0.5f, 0.1f}};
    // The crate falls for only 0.2 s from a height of 8, so it is gone before it could reach the
    // ground. It is destroyed, and a step run, before the sign is created, so the two never meet.
    if (afterACrate) {
        auto& crate = scene.CreateObject("crate");
        crate.transform().SetPosition({0, 8, 0});
        for (float x : {-3.0f, 3.0f}) {
            auto& part = scene.CreateObject("part", &crate);
            part.transform().SetLocalPosition({x, 0, 0});
            part.AddComponent<platform::MeshCollider>(board);
        }
        crate.AddComponent<platform::Rigidbody>();
        world.Run(0.2);
        platform::Destroy(crate);
        world.Step();
    }
    auto& sign = scene.CreateObject("sign");
    sign.transform().SetPosition({0, 3, 0});
    auto& face = scene.CreateObject("face", &sign);
    face.transform().SetLocalPosition({0.3f, 0.2f, 0});
    face.transform().SetLocalEulerAngles({0, 0, 30});
    face.AddComponent<platform::MeshCollider>(board);
    auto& body = sign.AddComponent<platform::Rigidbody>();
    // Spin about all three axes makes the path depend on the body's centre of mass and inertia.
    // Values left over from the crate, whose hulls sit 3 to either side, would therefore change
    // the result.
    body.SetAngularVelocity({3, 1, 5});
    // Long enough for the fall from 3 and for contact with the ground, so that contact handling is
    // compared as well.
    world.Run(2.0);
    return {sign.transform().position(), sign.transform().rotation()};
}

TEST(BodyRecord, ABodyOnAGoneBodysRecordMovesAsOneOnANewRecord) {
    const Pose fresh = TossASign(false);
    const Pose reused = TossASign(true);
    // Exact equality, not nearness. In the second run the sign starts 11 steps later, so this also
    // shows that its motion does not depend on how long the world has been running.
    EXPECT_EQ(fresh.position, reused.position);
    EXPECT_EQ(fresh.rotation, reused.rotation);
}

}  // namespace
}  // namespace physics_test
