#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Transform;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, EulerAnglesTurnAboutZThenXThenY) {
    // (0, 90, 0) turns about the vertical axis: forward (+z) becomes +x.
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // z first, then x: +x goes to +y about z, then stays +y about x... then y leaves it.
    ExpectNear(Transform::FromEuler({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const std::vector<glm::vec3> angles = {{0, 0, 0},   {0, 90, 0},    {30, 45, 60},  {10, 200, 300},
                                           {350, 5, 0}, {0, 0, 180},   {45, 270, 15}, {80, 10, 20}};
    for (glm::vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        ExpectNear(Transform::ToEuler(Transform::FromEuler(a)), a);
    }
}

TEST(TransformTest, StraightUpFoldsZIntoY) {
    const glm::quat q = Transform::FromEuler({90, 30, 20});
    const glm::vec3 e = Transform::ToEuler(q);
    EXPECT_NEAR(e.x, 90, 1e-2);
    ExpectNear(Transform::FromEuler(e) * glm::vec3(1, 2, 3), q * glm::vec3(1, 2, 3));
}

TEST(TransformTest, WorldPoseComesThroughTheParents) {
    testing_support::TestWorld world;
    auto& parent = world.scene().CreateObject("parent");
    auto& child = world.scene().CreateObject("child", &parent);
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});

    child.transform().SetPosition({10, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
    child.SetParent(nullptr);
    ExpectNear(child.transform().position(), {10, 5, 0});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});
}

TEST(TransformTest, ReparentingCanKeepOrDropTheWorldPose) {
    testing_support::TestWorld world;
    auto& a = world.scene().CreateObject("a");
    auto& b = world.scene().CreateObject("b");
    a.transform().SetPosition({0, 0, 5});
    b.transform().SetPosition({1, 0, 0});
    b.SetParent(&a);
    ExpectNear(b.transform().position(), {1, 0, 0});
    b.SetParent(nullptr);
    b.SetParent(&a, false);
    ExpectNear(b.transform().position(), {1, 0, 5});
    a.SetParent(&b);  // a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

}  // namespace
