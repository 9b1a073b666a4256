/*
 * Checks that a parked car starts reversing zero, one or two seconds after the player is reported
 * to its zone, and then holds its velocity. ReverseScene builds the zone, car and player in a
 * given world and runs one frame, after which tests report objects by hand. They follow the result
 * through the reversing flag, the body's velocity and the recorded REVERSE entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "hazards/RadomReverse.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

// Takes the world from outside, so one test can build a new scene per seed; the world must outlive
// it. The kit stays the first member because the player's initialiser uses it.
struct ReverseScene {
    explicit ReverseScene(testing_support::TestWorld& world) : kit(world.scene()) {
        zone = &kit.Zone("ReverseZone");
        kit.Built(
            "ParkedCar",
            [this](GameObject& car) {
                car.SetTag("enemy");
                body = &car.AddComponent<platform::Rigidbody>();
                body->SetUseGravity(false);
                reverse = &car.AddComponent<game::RadomReverse>();
                reverse->trigger = zone;
            },
            glm::vec3(-5, 0.5f, 14));
        world.Step();
    }
    HazardKit kit;
    game::Trigger* zone = nullptr;
    platform::Rigidbody* body = nullptr;
    game::RadomReverse* reverse = nullptr;
    GameObject& player = kit.Object("Player", glm::vec3(0), "Player");
};

TEST(RadomReverseTest, ThePlayerArrivingStartsTheReverseAfterZeroToTwoWholeSeconds) {
    std::set<int> delays;
    // Fixed seeds repeat the same 30 draws on each run, so whether all three delays turn up does
    // not vary.
    for (int seed = 0; seed < 30; ++seed) {
        testing_support::TestWorld world;
        platform::Random::InitState(seed);
        ReverseScene s(world);
        HazardKit::Report(*s.zone, TrigStatus::enter, s.player);
        // The entry is there as soon as the report is made, before the delay has run.
        EXPECT_EQ(HazardKit::TimesOf("REVERSE").size(), 1u);
        const double from = platform::Time::time();
        EXPECT_FALSE(s.reverse->reversing()) << "a delay of 0 still waits for the next frame";
        ASSERT_TRUE(world.RunUntil([&] { return s.reverse->reversing(); }, 3));
        const double delay = platform::Time::time() - from;
        // A delay of 0 is measured as one frame, so the expected value is never less than dt. A
        // measured 1.01 is compared with 1, while 0.02 rounds to 0 and is compared with dt.
        EXPECT_NEAR(delay, std::max(std::round(delay), double(world.dt())), 1.5 * world.dt());
        delays.insert(static_cast<int>(std::round(delay)));
        world.Step();
        EXPECT_EQ(s.body->velocity(), glm::vec3(7, 0, 0));
    }
    EXPECT_EQ(delays, (std::set<int>{0, 1, 2}));
}

TEST(RadomReverseTest, OnceBackingOutItsVelocityIsResetEveryFrame) {
    testing_support::TestWorld world;
    ReverseScene s(world);
    HazardKit::Report(*s.zone, TrigStatus::enter, s.player);
    // Just beyond the longest delay of 2 seconds, so the car is backing out whatever was drawn.
    world.Run(2.1);
    ASSERT_TRUE(s.reverse->reversing());
    s.body->SetUseGravity(true);
    // The knock changes all three components and gravity is on, so the exact match after one frame
    // shows that the whole velocity is rewritten, not just x.
    s.body->SetVelocity(glm::vec3(-4, 3, 2));  // a knock
    world.Step();
    EXPECT_EQ(s.body->velocity(), glm::vec3(7, 0, 0));
    const float x = s.body->gameObject().transform().position().x;
    world.Run(1);
    EXPECT_NEAR(s.body->gameObject().transform().position().x - x, 7, 0.3f);
}

TEST(RadomReverseTest, LeavingStartsASecondReverseOthersStartNone) {
    testing_support::TestWorld world;
    ReverseScene s(world);
    GameObject& car = s.kit.Body("Car", "enemy");
    GameObject& lower = s.kit.Object("NotPlayer", glm::vec3(0), "player");
    for (GameObject* obj : {&car, &lower}) {
        HazardKit::Report(*s.zone, TrigStatus::enter, *obj);
        HazardKit::Report(*s.zone, TrigStatus::exit, *obj);
    }
    // Longer than the greatest delay, so a reverse wrongly started by the car or the lower-case
    // tag would show by now.
    world.Run(3);
    EXPECT_FALSE(s.reverse->reversing());
    EXPECT_EQ(s.body->velocity(), glm::vec3(0));
    HazardKit::Report(*s.zone, TrigStatus::enter, s.player);
    // The exit comes while the first delay may still be running, and it adds an entry of its own.
    HazardKit::Report(*s.zone, TrigStatus::exit, s.player);
    EXPECT_EQ(HazardKit::TimesOf("REVERSE").size(), 2u);
    world.Run(2.1);
    EXPECT_TRUE(s.reverse->reversing());
}

}  // namespace
