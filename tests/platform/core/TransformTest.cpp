/*
 * Checks how Transform converts Euler angles and how it derives world poses through parents.
 * Rotations are mostly compared by what they do to a vector, since different angles can describe
 * the same turn. The larger part builds a small tree, reads every world pose, applies one change
 * and compares the results with matrices multiplied out from the local values alone. A pose that
 * was kept but not refreshed after a change would differ there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Transform;

// The tolerance is absolute and applies to each component, so an angle of 359.9999 does not match
// 0.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The (90, 0, 90) case proves the order: the z turn takes +x to +y, then the x turn takes +y to
// +z. With x first, +x would stay put and then end at +y.
TEST(TransformTest, EulerAnglesTurnAboutZThenXThenY) {
    // (0, 90, 0) turns about the vertical axis: forward (+z) becomes +x.
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // A positive x angle tips forward downward: +z becomes -y.
    ExpectNear(Transform::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // z first, then x: +x goes to +y about z, then stays +y about x... then y leaves it.
    ExpectNear(Transform::FromEuler({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

// The angles must come back as the same numbers, so 350 may not return as -10. No x here lies
// between 90 and 270, because such a turn can also be written with an x closer to level.
TEST(TransformTest, EulerAnglesRoundTrip) {
    const std::vector<glm::vec3> angles = {{0, 0, 0},   {0, 90, 0},  {30, 45, 60},  {10, 200, 300},
                                           {350, 5, 0}, {0, 0, 180}, {45, 270, 15}, {80, 10, 20}};
    for (glm::vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        ExpectNear(Transform::ToEuler(Transform::FromEuler(a)), a);
    }
}

// At x = 90 the y and z turns share one axis, so only their difference counts: (90, 30, 20) is the
// same rotation as (90, 10, 0). The test therefore pins x alone and compares the rest by its
// effect on a vector off every axis.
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
    // The local (0, 0, 1) is doubled, turned to (2, 0, 0) and then moved by (10, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});

    child.transform().SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0); the turn about y leaves it alone and the
    // scale of 2 halves it.
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
    // Leaving the parent keeps the world pose by default, so the turn inherited from it becomes
    // the child's own.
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
    // Keeping the world pose under a parent at (0, 0, 5) makes the local position (1, 0, -5).
    ExpectNear(b.transform().position(), {1, 0, 0});
    b.SetParent(nullptr);
    // With false the local (1, 0, 0) is kept instead, and the parent's (0, 0, 5) is added to it.
    b.SetParent(&a, false);
    ExpectNear(b.transform().position(), {1, 0, 5});
    a.SetParent(&b);  // a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

// The world matrix worked out from scratch: every local pose up the chain, no kept state.
glm::mat4 Recomputed(const platform::GameObject& object) {
    const Transform& t = object.transform();
    // Scale applies first, then the turn, then the move. Only local values are read, so an error
    // in the world poses under test cannot leak into the expected ones.
    const glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1), t.localScale());
    return object.parent() ? Recomputed(*object.parent()) * local : local;
}

// The tree is root > parent > child and sibling, with other standing apart. The pointers are good
// only while the test's world lives.
struct Chain {
    platform::GameObject* root;
    platform::GameObject* parent;
    platform::GameObject* child;
    platform::GameObject* sibling;  // the child's sibling
    platform::GameObject* other;    // outside the chain
};

struct MoveCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::function<void(Chain&)> move;
};

class WorldPoseAfterMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(WorldPoseAfterMoves, EqualsThePoseRecomputedFromScratch) {
    testing_support::TestWorld world;
    auto& scene = world.scene();
    Chain chain{};
    chain.root = &scene.CreateObject("root");
    chain.parent = &scene.CreateObject("parent", chain.root);
    chain.child = &scene.CreateObject("child", chain.parent);
    chain.sibling = &scene.CreateObject("sibling", chain.parent);
    chain.other = &scene.CreateObject("other");
    chain.root->transform().SetLocalPosition({1, 2, 3});
    chain.root->transform().SetLocalEulerAngles({0, 30, 0});
    chain.parent->transform().SetLocalPosition({0, 1, 0});
    // An uneven scale above a turned child shears the child's world matrix. Position, rotation and
    // scale cannot express that, which is why whole matrices are compared below.
    chain.parent->transform().SetLocalScale({2, 1, 2});
    chain.child->transform().SetLocalPosition({1, 0, 1});
    chain.child->transform().SetLocalEulerAngles({10, 0, 0});
    chain.sibling->transform().SetLocalPosition({-1, 0, 0});
    chain.other->transform().SetLocalPosition({5, 0, 0});
    chain.other->transform().SetLocalEulerAngles({0, 0, 45});
    const std::vector<platform::GameObject*> all{chain.root, chain.parent, chain.child, chain.sibling,
                                                 chain.other};
    // Without these reads no pose would be held yet, and a change that failed to mark one as
    // outdated would go unnoticed.
    for (auto* o : all) (void)o->transform().position();  // every pose kept before the move

    GetParam().move(chain);
    for (int read = 0; read < 2; ++read) {  // the kept pose, then the same read again
        for (auto* o : all) {
            const glm::mat4 expected = Recomputed(*o);
            const glm::mat4 actual = o->transform().localToWorld();
            // glm stores matrices by column: the first three are the scaled axes and the fourth is
            // the position.
            for (int c = 0; c < 4; ++c) ExpectNear(glm::vec3(actual[c]), glm::vec3(expected[c]));
            ExpectNear(o->transform().position(), glm::vec3(expected[3]));
            ExpectNear(o->transform().TransformPoint({1, 1, 1}), glm::vec3(expected * glm::vec4(1, 1, 1, 1)));
            // Going back to local space needs an inverse, so no case may set a scale to zero.
            ExpectNear(o->transform().InverseTransformPoint(glm::vec3(expected * glm::vec4(1, 2, 3, 1))),
                       {1, 2, 3});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, WorldPoseAfterMoves,
                         ::testing::Values(MoveCase{"RootMoves",
                                                    [](Chain& c) {
                                                        // The change has to reach everything under the root
                                                        // and leave other alone.
                                                        c.root->transform().SetLocalPosition({4, 0, -2});
                                                    }},
                                           MoveCase{"RootTurnsInTheWorld",
                                                    [](Chain& c) {
                                                        // The root has no parent, so its world angles are
                                                        // its local ones.
                                                        c.root->transform().SetEulerAngles({0, 0, 60});
                                                    }},
                                           MoveCase{"ParentScales",
                                                    [](Chain& c) {
                                                        c.parent->transform().SetLocalScale({1, 3, 1});
                                                    }},
                                           MoveCase{"ParentPlacedInTheWorld",
                                                    [](Chain& c) {
                                                        // The local position has to be worked back through
                                                        // the root's offset and its turn of 30 degrees.
                                                        c.parent->transform().SetPosition({0, 0, 9});
                                                    }},
                                           MoveCase{"ChildPlacedInTheWorld",
                                                    [](Chain& c) {
                                                        c.child->transform().SetPosition({-3, 1, 2});
                                                    }},
                                           MoveCase{"ChildTurnedThenParentMoved",
                                                    [](Chain& c) {
                                                        // Two changes at different levels with no read
                                                        // between them; the child must show both.
                                                        c.child->transform().Rotate({0, 45, 0});
                                                        c.parent->transform().Translate({0, 2, 0});
                                                    }},
                                           MoveCase{"ParentMovedThenChildRead",
                                                    [](Chain& c) {
                                                        c.parent->transform().SetLocalPosition({2, 2, 2});
                                                        (void)c.child->transform().position();
                                                        // The read above brings the child up to date after
                                                        // the first change, so this one has to outdate it
                                                        // again. The sibling was not read in between and
                                                        // takes both changes at once.
                                                        c.root->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
                                                    }},
                                           MoveCase{"ParentLeavesKeepingItsPose",
                                                    [](Chain& c) { c.parent->SetParent(nullptr); }},
                                           MoveCase{"ParentMovesUnderAnotherDroppingItsPose",
                                                    [](Chain& c) { c.parent->SetParent(c.other, false); }},
                                           MoveCase{"NewParentMovesAfterward",
                                                    [](Chain& c) {
                                                        c.parent->SetParent(c.other);
                                                        // The parent kept its world pose when it joined
                                                        // other, and must now follow other and no longer the
                                                        // root.
                                                        c.other->transform().SetLocalPosition({0, -4, 0});
                                                    }},
                                           MoveCase{"OnlyASiblingMoves",
                                                    [](Chain& c) {
                                                        // Nothing depends on the sibling, so the remaining
                                                        // poses must stay as they were.
                                                        c.sibling->transform().SetLocalPosition({0, 7, 0});
                                                    }},
                                           MoveCase{"NothingMoves", [](Chain&) {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
