/*
 * Moves one object along waypoints and checks where it stands, which waypoint it is heading for
 * and whether it has finished. A test attaches a follower, gives it a path as points or marker
 * objects, and advances the world in 0.05 s frames. Expected positions come from speed times
 * elapsed time, measured along the legs from wherever the object starts. The object and world are
 * shared through the fixture, and parameterized suites build on it for distances and for facing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/PathFollower.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::PathFollower;
using testing_support::TestWorld;

// Wide enough for the rounding that builds up when a distance is added together from many small
// frame steps.
constexpr float kNear = 1e-4f;

void ExpectAt(const GameObject& o, glm::vec3 expected) {
    const glm::vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, expected.x, kNear);
    EXPECT_NEAR(p.y, expected.y, kNear);
    EXPECT_NEAR(p.z, expected.z, kNear);
}

class PathFollowerTest : public ::testing::Test {
protected:
    // The last setting, turning to face the way of travel, stays off here; the facing tests create
    // their followers directly to switch it on.
    PathFollower& Make(std::vector<glm::vec3> path, float speed, bool loop = false) {
        PathFollower& f = fighter.AddComponent<PathFollower>(PathFollower::Settings{speed, loop, false});
        f.SetWaypoints(std::move(path));
        return f;
    }
    TestWorld world{0.05f};
    // Must stay below the world, because members are initialized in the order of declaration and
    // this one is created in the world's scene.
    GameObject& fighter = world.scene().CreateObject("Gangster");
};

TEST_F(PathFollowerTest, MovesAtItsSpeedOnGameTime) {
    Make({{0, 0, 10}}, 2.0f);
    world.Run(1.0);
    ExpectAt(fighter, {0, 0, 2});
}

// Real indices start at 0, so -1 cannot be mistaken for one. It marks a case where the target
// after the run is of no interest.
constexpr int kAnyTarget = -1;

// The target is the index of the waypoint being approached, or of the last one once a path without
// a loop has ended.
struct LegCase {
    const char* name;
    std::vector<glm::vec3> path;
    bool loop;
    float speed;
    double seconds;
    glm::vec3 expected;
    int target;
    bool finished;
};

class PathFollowerLegTest : public PathFollowerTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(PathFollowerLegTest, EndsWhereThePathSays) {
    const LegCase& c = GetParam();
    PathFollower& f = Make(c.path, c.speed, c.loop);
    world.Run(c.seconds);
    ExpectAt(fighter, c.expected);
    if (c.target != kAnyTarget) {
        EXPECT_EQ(f.targetIndex(), c.target);
    }
    EXPECT_EQ(f.finished(), c.finished);
}

// A 4 x 4 square from the origin: (0,0,4), (4,0,4), (4,0,0), (0,0,0); 16 units round.
const std::vector<glm::vec3> kSquare{{0, 0, 4}, {4, 0, 4}, {4, 0, 0}, {0, 0, 0}};

// Distances are speed times seconds. A loop for 4.5 s covers 18 units, one round of 16 plus 2,
// giving (0,0,2); 8.75 s covers 35, two rounds plus 3. Without a loop, 40 units are cut off at the
// last point. A looping path does not count as finished, even with a single waypoint. When all the
// points coincide a round has no length, so a follower that walked on until its distance was used
// up would never leave the frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathFollowerLegTest,
    ::testing::Values(
        // Speed 4 for 1.5 s: 6 units, round the first corner within a frame.
        LegCase{"AroundACorner", kSquare, false, 4, 1.5, {2, 0, 4}, 1, false},
        LegCase{"EndWithoutLoopStopsOnTheLast", kSquare, false, 4, 10, {0, 0, 0}, 3, true},
        LegCase{"LoopWrapsToTheFirst", kSquare, true, 4, 4.5, {0, 0, 2}, 0, false},
        LegCase{"LoopTwiceRound", kSquare, true, 4, 8.75, {0, 0, 3}, 0, false},
        LegCase{"SingleWaypointIsReachedAndHeld", {{0, 0, 1}}, false, 4, 2, {0, 0, 1}, 0, true},
        LegCase{"SingleWaypointLoopHolds", {{0, 0, 1}}, true, 4, 2, {0, 0, 1}, 0, false},
        LegCase{"EveryWaypointOnOneSpot",
                {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
                true,
                4,
                1,
                {1, 0, 0},
                kAnyTarget,
                false},
        LegCase{"ZeroSpeedStandsStill", kSquare, true, 0, 2, {0, 0, 0}, 0, false},
        LegCase{"NegativeSpeedStandsStill", kSquare, true, -3, 2, {0, 0, 0}, 0, false},
        LegCase{"EmptyPathStandsStill", {}, true, 4, 2, {0, 0, 0}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause is not made up for afterwards: 0.5 s and 1 s of movement give 2 + 4 = 6 units, which
// is 2 past the first corner. Counting the 3 s in between would give 18.
TEST_F(PathFollowerTest, ClearingFollowStopsItWhereItIsAndSettingItGoesOn) {
    PathFollower& f = Make(kSquare, 4);
    world.Run(0.5);
    ExpectAt(fighter, {0, 0, 2});
    f.follow = false;
    world.Run(3);
    ExpectAt(fighter, {0, 0, 2});
    EXPECT_EQ(f.targetIndex(), 0);
    f.follow = true;
    world.Run(1);
    ExpectAt(fighter, {2, 0, 4});
}

// The way to the first waypoint is travelled like any other leg, not jumped: 4 units to the
// origin, then 2 of the next leg.
TEST_F(PathFollowerTest, StartsFromWhereTheObjectStands) {
    fighter.transform().SetPosition({0, 0, -4});
    Make({{0, 0, 0}, {0, 0, 4}}, 4);
    world.Run(1.5);
    ExpectAt(fighter, {0, 0, 2});
}

TEST_F(PathFollowerTest, MarkerObjectsAreTakenWhereTheyStandWhenItStarts) {
    GameObject& path = world.scene().CreateObject("Path");
    GameObject& a = world.scene().CreateObject("A", &path);
    GameObject& gone = world.scene().CreateObject("Gone", &path);
    GameObject& b = world.scene().CreateObject("B", &path);
    a.transform().SetPosition({0, 0, 4});
    gone.transform().SetPosition({100, 0, 0});
    b.transform().SetPosition({4, 0, 4});
    // References are taken while all three objects exist, so the list still holds an entry for the
    // destroyed one when the follower starts.
    const std::vector<platform::Ref<GameObject>> markers{&a, &gone, &b};
    platform::Destroy(gone);  // gone before the follower starts: skipped
    world.Step();
    PathFollower& f = fighter.AddComponent<PathFollower>(PathFollower::Settings{4, false, false});
    // Positions are not read here but at the follower's start in the next step. The parent's move
    // to z = 50 therefore counts and puts the last marker at (4,0,54); reading too early would end
    // at z = 4, too late at z = -46.
    f.SetWaypoints(markers);
    path.transform().SetPosition({0, 0, 50});  // moved before the start: counts
    world.Step();
    path.transform().SetPosition({0, 0, -50});  // moved after: does not
    world.Run(20);
    ExpectAt(fighter, {4, 0, 54});
    EXPECT_EQ(f.path().size(), 2u);
}

// The markers are children of the moving object and travel with it. Unless their positions are
// fixed at the start, the follower would chase points that keep moving ahead of it; fixed, the
// path is 8 units and done after 2 s.
TEST_F(PathFollowerTest, MarkersBelowTheMovingObjectStayPut) {
    GameObject& a = world.scene().CreateObject("A", &fighter);
    GameObject& b = world.scene().CreateObject("B", &fighter);
    a.transform().SetLocalPosition({0, 0, 4});
    b.transform().SetLocalPosition({4, 0, 4});
    fighter.AddComponent<PathFollower>(PathFollower::Settings{4, false, false})
        .SetWaypointsFromChildren(fighter);
    world.Run(10);
    ExpectAt(fighter, {4, 0, 4});
}

struct FacingCase {
    const char* name;
    glm::vec3 waypoint;
    float yawDegrees;
};

class PathFollowerFacingTest : public PathFollowerTest, public ::testing::WithParamInterface<FacingCase> {};

// Yaw is measured from +z towards +x, so +x is 90 and -x is 270 rather than -90. The uphill case
// climbs 5 over 10, yet pitch must stay 0. The forward vector is compared as well, which catches
// angles that look right but turn the object the other way.
TEST_P(PathFollowerFacingTest, FacesTheWayItMovesAboutTheVertical) {
    const FacingCase& c = GetParam();
    fighter.AddComponent<PathFollower>(PathFollower::Settings{1, false, true}).SetWaypoints({c.waypoint});
    world.Step(3);
    EXPECT_NEAR(fighter.transform().eulerAngles().y, c.yawDegrees, 1e-2);
    EXPECT_NEAR(fighter.transform().eulerAngles().x, 0, 1e-2);
    const glm::vec3 forward = fighter.transform().forward();
    const glm::vec3 flat = glm::normalize(glm::vec3(c.waypoint.x, 0, c.waypoint.z));
    EXPECT_NEAR(glm::dot(forward, flat), 1.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathFollowerFacingTest,
                         ::testing::Values(FacingCase{"AlongZ", {0, 0, 10}, 0},
                                           FacingCase{"AlongX", {10, 0, 0}, 90},
                                           FacingCase{"BackAlongZ", {0, 0, -10}, 180},
                                           FacingCase{"UphillAlongMinusX", {-10, 5, 0}, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertical leg has no horizontal direction to face; normalizing its flattened vector would
// divide by zero, so the earlier heading of 90 has to remain.
TEST_F(PathFollowerTest, StraightUpKeepsTheHeading) {
    fighter.transform().SetEulerAngles({0, 90, 0});
    fighter.AddComponent<PathFollower>(PathFollower::Settings{1, false, true}).SetWaypoints({{0, 10, 0}});
    world.Step(3);
    EXPECT_NEAR(fighter.transform().eulerAngles().y, 90, 1e-2);
}

// The object stands at z = 1, which is the second point of the new path, and must still go to the
// first: 0.25 s at speed 4 brings it to z = 2. The new path also clears the finished state.
TEST_F(PathFollowerTest, ANewPathStartsAtItsFirstWaypoint) {
    PathFollower& f = Make({{0, 0, 1}}, 4);
    world.Run(1);
    ASSERT_TRUE(f.finished());
    f.SetWaypoints({{0, 0, 3}, {0, 0, 1}});
    world.Run(0.25);
    ExpectAt(fighter, {0, 0, 2});
    EXPECT_EQ(f.targetIndex(), 0);
    EXPECT_FALSE(f.finished());
}

}  // namespace
