/*
 * Runs game::FallingSigns in a small test scene. The fixture wires up a trigger zone, a turned
 * spawn point and a sign template; the tests then step simulated time and report bodies to the
 * zone by hand instead of letting physics do it. A reported sign goes after 3 s and its successor
 * falls at 4 s, which is why the runs last a little over four seconds. The component makes the
 * signs itself, so the tests find them by template name after stepping the world.
 */
#include <gtest/gtest.h>

#include "hazards/FallingSigns.hpp"
#include "hazards/RefId.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class FallingSignsTest : public ::testing::Test {
protected:
    FallingSignsTest() : kit(world.scene()) {
        zone = &kit.Zone("SignZone");
        // A place and a turn away from zero, so a sign that ignored the spawn point's pose would
        // fail the pose checks.
        GameObject& spawnPos = kit.Object("SignSpawn", glm::vec3(0, 6, 10));
        spawnPos.transform().SetEulerAngles(glm::vec3(0, 30, 0));
        signs = &kit.Built<game::FallingSigns>("FallingSigns", [&](game::FallingSigns& s) {
            s.trigger1 = zone;
            s.spawnPos = &spawnPos;
            s.Prefabs = {&shopSign};
        });
    }

    // Looks among the scene's top-level objects for copies of both templates, shop signs first.
    // The pointers are raw, so a test that waits for a sign to go keeps a Ref instead.
    std::vector<GameObject*> Signs() const {
        auto found = kit.TopLevel("ShopSign");
        for (GameObject* g : kit.TopLevel("StopSign")) found.push_back(g);
        return found;
    }

    // Members are built in this order: kit needs world's scene, and the templates exist before the
    // constructor body takes their addresses.
    testing_support::TestWorld world;
    HazardKit kit;
    platform::Prefab shopSign = HazardKit::BoxTemplate("ShopSign");
    platform::Prefab stopSign = HazardKit::BoxTemplate("StopSign");
    game::Trigger* zone = nullptr;
    game::FallingSigns* signs = nullptr;
};

TEST_F(FallingSignsTest, BeforeItsFirstFrameItDropsAMarkedHazardousSignFromTheSpawnPoint) {
    world.Step(2);
    auto all = Signs();
    ASSERT_EQ(all.size(), 1u);
    GameObject& sign = *all[0];
    EXPECT_EQ(sign.parent(), nullptr);
    EXPECT_EQ(sign.tag(), "enemy");
    ASSERT_NE(sign.GetComponent<game::RefId>(), nullptr);
    EXPECT_EQ(sign.GetComponent<game::RefId>()->Id, "fallingobj");
    auto* body = sign.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_LT(body->velocity().y, 0) << "it falls";
    EXPECT_NE(sign.GetComponent<platform::MeshCollider>(), nullptr);
    // A straight fall leaves x and z at the spawn point's 0 and 10; y has already changed by now.
    EXPECT_NEAR(sign.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(sign.transform().position().z, 10, 1e-4);
    EXPECT_NEAR(sign.transform().eulerAngles().y, 30, 1e-3);
}

TEST_F(FallingSignsTest, AReportedSignGoesThreeSecondsLaterAndANewOneFallsOneSecondAfterThat) {
    world.Step();
    // The Ref turns false once the sign is destroyed, so the loop below can poll it without
    // touching a dead object.
    platform::Ref<GameObject> first = Signs().front();
    HazardKit::Report(*zone, TrigStatus::enter, *first);
    const double reported = platform::Time::time();
    ASSERT_TRUE(world.RunUntil([&] { return !first; }, 5));
    // The change is seen only on a whole frame, hence a tolerance of one and a half frames.
    EXPECT_NEAR(platform::Time::time() - reported, 3, 1.5 * world.dt());
    EXPECT_TRUE(Signs().empty());
    ASSERT_TRUE(world.RunUntil([&] { return !Signs().empty(); }, 5));
    EXPECT_NEAR(platform::Time::time() - reported, 4, 1.5 * world.dt());
    EXPECT_EQ(Signs().size(), 1u);
}

TEST_F(FallingSignsTest, OnlyItsOwnSignsCountWhateverTheStatus) {
    world.Step();
    GameObject& sign = *Signs().front();
    GameObject& debris = kit.Body("Debris", "enemy");
    debris.AddComponent<game::RefId>().Id = "garbage";
    GameObject& car = kit.Body("Car", "enemy");
    GameObject& untagged = kit.Body("Board");
    untagged.AddComponent<game::RefId>().Id = "fallingobj";
    // Each body misses part of the mark: debris has the tag but another id, the car has the tag
    // and gets no id here, and the board has the id but is given no tag.
    for (GameObject* obj : {&debris, &car, &untagged}) {
        HazardKit::Report(*zone, TrigStatus::enter, *obj);
        HazardKit::Report(*zone, TrigStatus::exit, *obj);
    }
    world.Run(5);
    EXPECT_EQ(Signs().size(), 1u) << "no new sign for foreign bodies";
    platform::Ref<GameObject> old = &sign;
    HazardKit::Report(*zone, TrigStatus::exit, sign);  // an exit counts as well
    world.Run(4.1);
    EXPECT_EQ(Signs().size(), 1u);
    EXPECT_FALSE(old) << "replaced by a new sign";
}

TEST_F(FallingSignsTest, ASignReportedAgainAndAgainIsReplacedOnce) {
    // A sign bouncing out of its zone and back in: each report once dropped one more sign.
    world.Step();
    platform::Ref<GameObject> sign = Signs().front();
    for (TrigStatus status : {TrigStatus::enter, TrigStatus::exit, TrigStatus::enter}) {
        HazardKit::Report(*zone, status, *sign);
        world.Run(1);
    }
    // The reports came at 0, 1 and 2 s, so this ends at 4.1 s, just after the one replacement due
    // at 4 s. Extra signs from the later reports would land at 5 and 6 s, within the next run, and
    // spoil the last count.
    world.Run(1.1);
    EXPECT_FALSE(sign);
    ASSERT_EQ(Signs().size(), 1u);
    platform::Ref<GameObject> next = Signs().front();
    HazardKit::Report(*zone, TrigStatus::enter, *next);  // the next sign is reported afresh
    world.Run(4.1);
    EXPECT_FALSE(next);
    EXPECT_EQ(Signs().size(), 1u);
}

TEST_F(FallingSignsTest, EachNewSignIsDrawnAnewFromTheTemplates) {
    signs->Prefabs = {&shopSign, &stopSign};
    world.Step();
    int shop = 0;
    int stop = 0;
    for (int cycle = 0; cycle < 40; ++cycle) {
        GameObject& sign = *Signs().front();
        (sign.name() == "ShopSign" ? shop : stop) += 1;
        HazardKit::Report(*zone, TrigStatus::enter, sign);
        // Long enough for the replacement at 4 s, so the next cycle finds exactly the new sign at
        // the front.
        world.Run(4.05);
    }
    // An even draw gives about 20 of each in 40 cycles; asking for more than 8 leaves room for
    // chance.
    EXPECT_GT(shop, 8);
    EXPECT_GT(stop, 8);
}

}  // namespace
