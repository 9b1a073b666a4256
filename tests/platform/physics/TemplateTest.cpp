#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.hpp"
#include "platform/core/Prefab.hpp"

namespace physics_test {
namespace {

using Texts = std::vector<std::string>;

TEST_F(PhysicsTest, TemplateCopiesAreCompoundBodiesWhereTheyArePlaced) {
    // A car template: body on the root, a solid shell and a sensor on children.
    std::vector<Heard>& heard = heard_;
    const platform::Prefab car("car", [&heard](platform::GameObject& root) {
        root.AddComponent<platform::Rigidbody>().SetUseGravity(false);
        auto& shell = root.scene().CreateObject("shell", &root);
        shell.transform().SetLocalPosition({0, 0.5f, 0});
        shell.AddComponent<platform::BoxCollider>(glm::vec3(1, 1, 2));
        shell.AddComponent<Recorder>(heard);
        auto& sensor = root.scene().CreateObject("sensor", &root);
        sensor.transform().SetLocalPosition({0, 0.5f, 2});
        sensor.AddComponent<platform::BoxCollider>(glm::vec3(1, 1, 1)).SetTrigger(true);
        sensor.AddComponent<Recorder>(heard);
    });
    Box("cone", {10, 0.5f, 3}, {0.5f, 0.5f, 0.5f});
    auto& copy = scene().Instantiate(car, {10, 0, 0}, glm::angleAxis(glm::radians(0.0f), glm::vec3(0, 1, 0)));
    copy.GetComponent<platform::Rigidbody>()->SetVelocity({0, 0, 2});
    Run(0.3);  // the sensor reaches the cone first; the shell later
    EXPECT_EQ(HeardAll(), (Texts{"cone enter:sensor", "sensor enter:cone"}));
    Run(1.0);
    EXPECT_EQ(HeardBy("shell"), (Texts{"collision:cone"}));
    EXPECT_EQ(copy.GetComponentInChildren<platform::BoxCollider>()->attachedRigidbody(),
              copy.GetComponent<platform::Rigidbody>());
}

TEST_F(PhysicsTest, ColliderReparentedUnderABodyMovesWithIt) {
    auto& cart = scene().CreateObject("cart");
    auto& rb = Body(cart, false);
    Box("seat", {0, 0, 0}, {1, 1, 1}, false, false, &cart);
    auto& parcel = Box("parcel", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, false, false);
    rb.SetVelocity({0, 0, 1});
    Run(0.5);
    EXPECT_NEAR(parcel.transform().position().z, 0.0f, 1e-4f);  // static: stays
    parcel.SetParent(&cart);
    Run(0.5);
    EXPECT_NEAR(parcel.transform().position().z, 0.5f, 0.03f);
    EXPECT_EQ(parcel.GetComponent<platform::BoxCollider>()->attachedRigidbody(), &rb);
    platform::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({5, 5, parcel.transform().position().z}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, &parcel);
    EXPECT_EQ(hit.rigidbody, &rb);
}

TEST_F(PhysicsTest, BodyBelowAnotherBodyMovesOnItsOwn) {
    // Both fall freely; the child must not be dragged back by its parent's written pose.
    // The child's body comes first, so its pose is written back before its parent's.
    auto& crate = Box("crate", {0, 10, 0}, {1, 1, 1});
    auto& ball = Box("ball", {0, 12, 0}, {0.5f, 0.5f, 0.5f}, false, false, &crate);
    Body(ball).SetVelocity({-1, 0, 0});
    Body(crate).SetVelocity({1, 0, 0});
    Run(1.0);
    EXPECT_NEAR(crate.transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, -1.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, 12.0f - 4.905f, 0.15f);
}

TEST_F(PhysicsTest, SceneTornDownWithBodiesInsideZonesIsClean) {
    for (int i = 0; i < 5; ++i) {
        Box("zone", {0, 0, 3.0f * i}, {2, 2, 2}, true);
        Body(Box("visitor", {0, 0, 3.0f * i}, {0.5f, 0.5f, 0.5f}), false);
    }
    Run(0.1);
    EXPECT_EQ(heard_.size(), 10u);
}

// A copy that lands in a zone and is destroyed lends its storage to the next copy, which falls
// from above: the zone hears each copy come in once and never hears one leave.
TEST_F(PhysicsTest, ARecycledCopyStartsWithNoneOfItsPredecessorsOverlaps) {
    std::vector<Heard>& heard = heard_;
    const platform::Prefab sign("sign", [&heard](platform::GameObject& root) {
        root.AddComponent<platform::BoxCollider>(glm::vec3(1, 0.2f, 1));
        root.AddComponent<Recorder>(heard);
    });
    Box("zone", {0, 0.5f, 0}, {4, 1, 4}, true);
    Box("ground", {0, -0.5f, 0}, {10, 1, 10}, false, false);
    for (int copy = 0; copy < 3; ++copy) {
        auto& made = scene().Instantiate(sign, {0, 4, 0});
        made.AddComponent<platform::Rigidbody>();  // as the hazards add theirs, after the copy is made
        Run(2.0);
        ASSERT_LT(made.transform().position().y, 0.5f);
        platform::Destroy(made);
        Step();
    }
    EXPECT_EQ(HeardBy("zone"), (Texts{"enter:sign", "enter:sign", "enter:sign"}));
}

}  // namespace
}  // namespace physics_test
