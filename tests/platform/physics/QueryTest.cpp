/*
 * Checks what rays, sphere casts and box or sphere overlaps find in a small fixed street, and that
 * input which is not a number is turned away. QueryTest builds the street in its constructor, on
 * top of the world that PhysicsTest has already made, so each test starts from a fresh scene. Most
 * queries run before any physics step, so they have to work from where the objects stand now. Two
 * tables of cases drive the parameterised suites, and single tests cover moved, turned and invalid
 * input.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<platform::Collider*>& colliders) {
    Names names;
    // Reads through each pointer, so a null left in the list would crash here, and keeps the
    // order, so comparing names compares order too.
    for (auto* c : colliders) names.push_back(c->gameObject().name());
    return names;
}

// A street seen from above: a zone, a car made of a body with a child shell, a wall.
class QueryTest : public PhysicsTest {
protected:
    // Along z the zone spans 4 to 6, the shell 9 to 11 and the wall 19.5 to 20.5; the distances
    // expected below follow from these. The order of creation also matters, as overlaps are listed
    // in it.
    QueryTest() {
        Box("zone", {0, 0, 5}, {4, 4, 2}, true, false);
        car_ = &scene().CreateObject("car");
        car_->transform().SetPosition({0, 0, 10});
        car_->SetTag("enemy");
        carBody_ = &Body(*car_, false, true);
        // The position is in world space: as an offset from the car it would put the shell at z =
        // 20.
        Box("shell", {0, 0, 10}, {2, 2, 2}, false, false, car_);
        Box("wall", {0, 0, 20}, {10, 10, 1}, false, false);
    }
    platform::GameObject* car_ = nullptr;
    platform::Rigidbody* carBody_ = nullptr;
};

struct RayCase {
    const char* name;
    bool includeTriggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    // Also the expected z of the hit point, since the ray starts at the origin and runs along +z.
    float distance;
};

class Ray : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Ray, FindsTheNearestColliderAlongTheStreet) {
    const RayCase& c = GetParam();
    platform::RaycastHit hit;
    // The direction has length 2 on purpose: distances must come back in world units, 9 for the
    // shell and not 4.5.
    const bool found = physics().Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, hit, c.includeTriggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// The shell's near face is at 9, so a reach of 8.5 ends just before it.
INSTANTIATE_TEST_SUITE_P(Cases, Ray,
                         ::testing::Values(RayCase{"SkipsTriggers", false, 100, "shell", 9},
                                           RayCase{"IncludesTriggers", true, 100, "zone", 4},
                                           RayCase{"TooShort", false, 8.5f, nullptr, 0},
                                           RayCase{"NoLength", false, 0, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RayHitNamesTheChildAndItsBody) {
    platform::RaycastHit hit;
    // Leaving out the last argument skips triggers, or the zone at distance 4 would be hit first.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject->name(), "shell");
    EXPECT_EQ(hit.rigidbody, carBody_);
    EXPECT_TRUE(hit.rigidbody->gameObject().CompareTag("enemy"));
}

TEST_F(QueryTest, QueriesSeeMovesMadeSinceTheLastStep) {
    // The shell follows its parent to z = 3 and now starts at 2. No step runs between the move and
    // the ray.
    car_->transform().SetPosition({0, 0, 3});
    platform::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // A collider created after the last query counts at once too: the post starts at z = 0.5, in
    // front of the shell.
    Box("post", {0, 0, 1}, {1, 1, 1}, false, false);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject->name(), "post");
}

struct OverlapCase {
    const char* name;
    glm::vec3 center;
    // Half the size on each axis: 12 around z = 10 covers -2 to 22.
    glm::vec3 half;
    bool includeTriggers;
    Names expected;
};

class Overlap : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap, ListsEveryColliderInTheBoxInEnableOrder) {
    const OverlapCase& c = GetParam();
    std::vector<platform::Collider*> found{nullptr};  // replaced, not appended to
    physics().OverlapBox(c.center, c.half, glm::quat(1, 0, 0, 0), found, c.includeTriggers);
    EXPECT_EQ(NamesOf(found), c.expected);
}

// "Between" covers z from 7.1 to 7.9, inside the gap from 6 to 9. "JustTheZone" sits at x = 1.5,
// within the zone's half width of 2 but outside the shell's 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlap,
    ::testing::Values(OverlapCase{"Everything", {0, 0, 10}, {1, 1, 12}, true, {"zone", "shell", "wall"}},
                      OverlapCase{"SolidsOnly", {0, 0, 10}, {1, 1, 12}, false, {"shell", "wall"}},
                      OverlapCase{"Between", {0, 0, 7.5f}, {1, 1, 0.4f}, true, {}},
                      OverlapCase{"JustTheZone", {1.5f, 1.5f, 5}, {0.2f, 0.2f, 0.2f}, true, {"zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, TurnedBoxMissesWhatAnUprightOneWouldTouch) {
    std::vector<platform::Collider*> found;
    // A long thin box across the street at z = 7.5 touches nothing; turned along it, it reaches both.
    physics().OverlapBox({0, 0, 7.5f}, {3, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), found, true);
    EXPECT_TRUE(found.empty());
    // The half length of 3 now lies along z and covers 4.5 to 10.5, past the zone's end at 6 and
    // the shell's start at 9, but short of the wall.
    physics().OverlapBox({0, 0, 7.5f}, {3, 0.1f, 0.1f},
                         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), found, true);
    EXPECT_EQ(NamesOf(found), (Names{"zone", "shell"}));
}

TEST_F(QueryTest, OverlapSphereAndSphereCast) {
    std::vector<platform::Collider*> found;
    // Reaches z = 9.1, just past the shell's face at 9.
    physics().OverlapSphere({0, 0, 8.5f}, 0.6f, found);
    EXPECT_EQ(NamesOf(found), (Names{"shell"}));
    platform::RaycastHit hit;
    ASSERT_TRUE(physics().SphereCast({3, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));  // passes beside the car
    EXPECT_EQ(hit.gameObject->name(), "wall");
    // The distance is how far the centre travels: the wall's face at 19.5 less the radius of 0.5.
    EXPECT_NEAR(hit.distance, 19.0f, 0.02f);
    ASSERT_TRUE(physics().SphereCast({1.2f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));  // grazes it
    EXPECT_EQ(hit.gameObject->name(), "shell");
    // The shell's edge is 0.2 to the side of the centre's path, so they touch about 0.46 before
    // the face, near 8.54.
    EXPECT_NEAR(hit.distance, 8.5f, 0.3f);
    // A sphere that starts in a collider reports it at distance 0, unlike a ray, which ignores the
    // collider it starts in.
    ASSERT_TRUE(physics().SphereCast({0, 0, 10}, 0.5f, {0, 0, 1}, 100, hit));  // from inside
    EXPECT_EQ(hit.gameObject->name(), "shell");
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(QueryTest, RayFromInsideAColliderPassesOutOfIt) {
    platform::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 10}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject->name(), "wall");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(QueryTest, QueriesWithNumbersThatAreNotNumbersFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    platform::RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({nan, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, nan, 1}, 100, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, nan, hit));
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, inf, hit));  // as far as the world goes
    EXPECT_FALSE(physics().SphereCast({0, 0, 0}, nan, {0, 0, 1}, 100, hit));
    // The null entry shows that a refused query still empties the list, so old results cannot pass
    // for new ones.
    std::vector<platform::Collider*> found{nullptr};
    physics().OverlapBox({0, 0, 10}, {nan, 1, 1}, glm::quat(1, 0, 0, 0), found);
    EXPECT_TRUE(found.empty());
    physics().OverlapSphere({0, 0, nan}, 1, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsTest, NotANumberWritesAreRefusedAndTheWorldGoesOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ground();
    auto& box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = Body(box);
    auto& other = Box("other", {3, 5, 0}, {1, 1, 1});
    Body(other, false).SetVelocity({0, 0, 1});  // keeps moving, untouched by the bad body
    Run(0.2);
    rb.SetVelocity({nan, 0, 0});
    EXPECT_TRUE(world_.Logged("Rigidbody on \"box\": velocity is not a number; ignored"));
    // Unlike the velocity, this value does get into the transform; the next run has to notice it
    // and put a finite position back.
    box.transform().SetPosition({nan, 0, 0});
    Run(0.2);
    EXPECT_TRUE(world_.Logged("Rigidbody on \"box\" has a pose that is not a number; it stays put"));
    const glm::vec3 p = box.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) &&
                std::isfinite(p.z));  // written back from where it stayed
    // 0.4 seconds in all at speed 1: the other body lost no steps to the bad one.
    EXPECT_NEAR(other.transform().position().z, 0.4f, 0.05f);
}

}  // namespace
}  // namespace physics_test
