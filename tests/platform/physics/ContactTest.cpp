/*
 * Checks the notices two colliders give each other: who hears a contact or an overlap, how often,
 * in what order and with what data. The fixture's recorders write into one shared list, which
 * HeardBy reads for one object and HeardAll for everyone. Several tests take objects, colliders or
 * bodies away between steps or from inside a handler, and expect no exit notice and no further
 * mention of what is gone.
 */
#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

using Texts = std::vector<std::string>;

enum class Kind { Static, Dynamic, Kinematic };

struct PairCase {
    const char* name;
    Kind lower;  // resting at the origin
    // Also decides how the upper box moves: without an expected contact it is made kinematic.
    bool expectContact;
};

class SolidPair : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(SolidPair, CollisionEnterOncePerContactStartWhenADynamicBodyTakesPart) {
    const PairCase& c = GetParam();
    auto& lower = Box("lower", {0, 0, 0}, {4, 1, 4});
    // A dynamic lower box gets no gravity, so it waits at the origin until it is struck.
    if (c.lower != Kind::Static) Body(lower, false, c.lower == Kind::Kinematic);
    // A dynamic upper box falls and rests; a kinematic one is moved down through the lower.
    auto& upper = Box("upper", {0, 3, 0}, {1, 1, 1});
    auto& rb = Body(upper, true, !c.expectContact);
    // At 0.06 a step, 150 steps carry a kinematic box from 3 down to -6, right through the lower
    // one.
    for (int i = 0; i < 150; ++i) {
        if (rb.isKinematic()) upper.transform().Translate({0, -0.06f, 0});
        Step();
    }
    const Texts expectedUpper = c.expectContact ? Texts{"collision:lower"} : Texts{};
    const Texts expectedLower = c.expectContact ? Texts{"collision:upper"} : Texts{};
    EXPECT_EQ(HeardBy("upper"), expectedUpper);
    EXPECT_EQ(HeardBy("lower"), expectedLower);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolidPair,
                         ::testing::Values(PairCase{"DynamicOnStatic", Kind::Static, true},
                                           PairCase{"DynamicOnKinematic", Kind::Kinematic, true},
                                           PairCase{"DynamicOnDynamic", Kind::Dynamic, true},
                                           PairCase{"KinematicThroughStatic", Kind::Static, false},
                                           PairCase{"KinematicThroughKinematic", Kind::Kinematic, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollisionTellsWhoWasHitHowFastAndWhere) {
    auto& ground = Ground();
    auto& box = Box("box", {0, 3, 0}, {1, 1, 1});
    auto& rb = Body(box);
    Run(1.5);
    ASSERT_EQ(HeardAll(), (Texts{"ground collision:box", "box collision:ground"}));
    // Entries are taken by reference, so no step that could add to the list may run from here on.
    const platform::Collision& onBox = heard_[1].collision;
    EXPECT_EQ(onBox.gameObject, &ground);
    EXPECT_EQ(onBox.rigidbody, nullptr);
    // Falling 2.5 units gives about 7 units per second. Each side is told the other's velocity
    // relative to its own: 0 - (-7) = 7 for the box, -7 for the ground, and the normals are
    // opposite in the same way.
    EXPECT_GT(onBox.relativeVelocity.y, 5.0f);  // the ground rushes up at the falling box
    EXPECT_NEAR(onBox.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onBox.point.y, 0.0f, 0.1f);
    const platform::Collision& onGround = heard_[0].collision;
    EXPECT_EQ(onGround.rigidbody, &rb);
    EXPECT_LT(onGround.relativeVelocity.y, -5.0f);
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, BouncingApartAndBackIsANewContact) {
    Ground();
    auto& box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = Body(box);
    Run(0.5);
    rb.SetVelocity({0, 4, 0});
    // A jump at 4 units per second rises 4 * 4 / (2 * 9.81) = 0.8 units and lands again after
    // about 0.8 s, well inside this run.
    Run(1.5);
    EXPECT_EQ(HeardBy("box"), (Texts{"collision:ground", "collision:ground"}));
}

TEST_F(PhysicsTest, DeactivatingRemovesCollidersWithoutAnExit) {
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& visitor = Box("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(visitor, false);
    Run(0.1);
    visitor.SetActive(false);
    Run(0.1);
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:visitor"}));
    visitor.SetActive(true);  // back inside: a new overlap
    Run(0.1);
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:visitor", "enter:visitor"}));
    scene().Destroy(zone);
    Run(0.1);
    // The visitor hears both enters and no exit, although the zone was destroyed around it.
    EXPECT_EQ(HeardBy("visitor"), (Texts{"enter:zone", "enter:zone"}));
    EXPECT_EQ(physics().colliderCount(), 1);
}

TEST_F(PhysicsTest, DisablingTheColliderAloneRemovesItToo) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& visitor = Box("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(visitor, false);
    Run(0.1);
    // The object and its body stay active; just the collider leaves.
    visitor.GetComponent<platform::BoxCollider>()->SetEnabled(false);
    Run(0.1);
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:visitor"}));
}

// Acts on the other object when it hears an enter.
class Reaction : public platform::Component {
public:
    enum class Act { Deactivate, Destroy, DeactivateSelf };
    explicit Reaction(Act act) : act_(act) {}
    // Runs while notices are still being handed out, so it removes something that later notices of
    // the same step may name.
    void OnTriggerEnter(platform::Collider& other) override {
        switch (act_) {
            case Act::Deactivate:
                other.gameObject().SetActive(false);
                break;
            case Act::Destroy:
                scene().Destroy(other.gameObject());
                break;
            case Act::DeactivateSelf:
                gameObject().SetActive(false);
                break;
        }
    }

private:
    Act act_;
};

struct MidCase {
    const char* name;
    Reaction::Act act;
    Texts heard;  // by everyone, in order
};

class MidDelivery : public PhysicsTest, public ::testing::WithParamInterface<MidCase> {};

TEST_P(MidDelivery, HandlersMayRemoveWhatLaterNotificationsName) {
    const MidCase& c = GetParam();
    auto& first = Box("zone 1", {0, 0, 0}, {2, 2, 2}, true, false);
    first.AddComponent<Reaction>(c.act);
    first.AddComponent<Recorder>(heard_);  // after the reaction: hears only what is left
    Box("zone 2", {0, 0, 0}, {3, 3, 3}, true);
    auto& visitor = Box("visitor", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(visitor, false);
    // One step outside both zones, so that the jump starts both overlaps in the same step and the
    // reaction in zone 1 can affect the notices for zone 2.
    Step();
    visitor.transform().SetPosition({0, 0, 0});
    Run(0.2);
    EXPECT_EQ(HeardAll(), c.heard);
}

// With the visitor gone, all four notices lapse, even the one for the recorder on zone 1 itself.
// With zone 1 gone, just the pair with zone 2 is heard.
INSTANTIATE_TEST_SUITE_P(Cases, MidDelivery,
                         ::testing::Values(MidCase{"OtherDeactivated", Reaction::Act::Deactivate, {}},
                                           MidCase{"OtherDestroyed", Reaction::Act::Destroy, {}},
                                           MidCase{"SelfDeactivated",
                                                   Reaction::Act::DeactivateSelf,
                                                   {"zone 2 enter:visitor", "visitor enter:zone 2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyedObjectsAreGoneFromTheWorldAtTheEndOfTheFrame) {
    auto& visitor = Box("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(visitor, false);
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    Step();
    scene().Destroy(visitor);
    Step();
    EXPECT_EQ(physics().bodyCount(), 0);
    EXPECT_EQ(physics().colliderCount(), 1);
    Run(0.1);
}

TEST_F(PhysicsTest, ABodyAddedUnderStaticCollidersTakesThemOver) {
    // A crash car: a copy without a body gets one, then its collider, at run time.
    Ground();
    auto& car = scene().CreateObject("car");
    car.transform().SetPosition({0, 0.5f, 0});
    Box("shell", {0, 0.5f, 0}, {1, 1, 2}, false, true, &car);
    Run(0.1);
    auto& rb = car.AddComponent<platform::Rigidbody>();
    rb.SetVelocity({0, 0, 5});
    Run(0.5);
    // A free slide would cover 2.5 units; friction on the ground takes some of it, hence the lower
    // bound.
    EXPECT_GT(car.transform().position().z, 1.5f);
    EXPECT_EQ(scene().Find("shell")->GetComponent<platform::BoxCollider>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsTest, ABodyRemovedLeavesItsCollidersStaticWhereTheyAre) {
    auto& car = scene().CreateObject("car");
    auto& rb = Body(car, false);
    Box("shell", {0, 0, 0}, {1, 1, 1}, false, false, &car);
    rb.SetVelocity({2, 0, 0});
    Run(0.5);
    rb.SetEnabled(false);
    Run(0.5);
    EXPECT_NEAR(car.transform().position().x, 1.0f, 0.05f);
    platform::RaycastHit hit;
    // At x = 1 the ray meets the shell only where the body left it; back at the origin the shell
    // would reach no further than 0.5.
    ASSERT_TRUE(physics().Raycast({1, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ColliderChangedWhileInactiveComesBackChanged) {
    // A pooled object: handed back, altered while idle, handed out again elsewhere.
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& visitor = Box("visitor", {0, 0, 0}, {1, 1, 1});
    Body(visitor, false);
    Run(0.1);
    visitor.SetActive(false);
    auto* box = visitor.GetComponent<platform::BoxCollider>();
    box->SetSize({0.2f, 0.2f, 0.2f});
    box->SetTrigger(true);
    // Five units out, beyond the zone's reach of 1, so coming back must not count as another
    // enter.
    visitor.transform().SetPosition({5, 0, 0});
    visitor.SetActive(true);
    Run(0.1);
    platform::RaycastHit hit;
    // Triggers are passed over unless the last argument asks for them. The hit at 0.1 is half of
    // the new size 0.2; the old size would give 0.5.
    EXPECT_FALSE(physics().Raycast({5, 5, 0}, {0, -1, 0}, 10, hit));
    ASSERT_TRUE(physics().Raycast({5, 5, 0}, {0, -1, 0}, 10, hit, true));
    EXPECT_NEAR(hit.point.y, 0.1f, 0.01f);
    EXPECT_EQ(HeardBy("zone"), (std::vector<std::string>{"enter:visitor"}));
}

}  // namespace
}  // namespace physics_test
