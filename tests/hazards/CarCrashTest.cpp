/*
 * Checks a crash hazard that sends cars on a fixed rhythm and removes them by timer or after they
 * leave its zone. The fixture builds a zone, a box template and the hazard; tests then step the
 * world and find the cars by name among the top-level objects. Zone events are handed in with
 * HazardKit::Report, so a test decides when a body enters or leaves without having to drive it
 * there.
 */
#include <gtest/gtest.h>

#include "hazards/CarCrash.hpp"
#include "hazards/DestroyTimer.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class CarCrashTest : public ::testing::Test {
protected:
    // The world is declared before the kit, so its scene exists when the kit is built; the car
    // template is ready too by the time this body runs.
    CarCrashTest() : kit(world.scene()) {
        zone = &kit.Zone("CrashZone");
        crash = &kit.Built<game::CarCrash>(
            "Crash",
            [this](game::CarCrash& c) {
                c.trigger1 = zone;
                c.car = &car;
            },
            glm::vec3(10, 1, 12), -90);
    }

    std::vector<GameObject*> Cars() const { return kit.TopLevel("CrashCar"); }

    testing_support::TestWorld world;
    HazardKit kit;
    platform::Prefab car = HazardKit::BoxTemplate("CrashCar");
    game::Trigger* zone = nullptr;
    game::CarCrash* crash = nullptr;
};

// The yaw of -90 turns forward from +z to -x, which is why the speed shows up as a negative x.
TEST_F(CarCrashTest, TheFirstCarComesAtOnceAsAHazardousBodyShotAlongMinusX) {
    world.Step();
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 1u);
    GameObject& made = *cars[0];
    EXPECT_EQ(made.tag(), "enemy");
    EXPECT_EQ(made.parent(), nullptr);
    auto* body = made.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->velocity().x, -20, 0.5f);  // one physics step of friction-free flight
    auto* hull = made.GetComponent<platform::MeshCollider>();
    ASSERT_NE(hull, nullptr);
    // A box mesh usually repeats a corner for each face that meets there; 8 points means the
    // repeats were dropped.
    EXPECT_EQ(hull->points().size(), 8u) << "the box's corners, each once";
    EXPECT_NE(made.GetComponent<game::DestroyTimer>(), nullptr);
}

TEST_F(CarCrashTest, CarsKeepComingEverySevenSecondsWhetherOrNotThePlayerIsNear) {
    std::vector<double> made;
    std::size_t seen = 0;
    // Held as Refs because cars are destroyed during the loop: a dead entry no longer matches,
    // even if a new car is given the same address.
    std::vector<platform::Ref<GameObject>> known;
    while (platform::Time::time() < 30) {
        world.Step();
        for (GameObject* c : Cars()) {
            bool isNew = true;
            for (auto& k : known) isNew = isNew && k.get() != c;
            if (isNew) {
                known.emplace_back(c);
                made.push_back(platform::Time::time());
            }
        }
        seen = made.size();
    }
    ASSERT_EQ(seen, 5u);  // at 0, 7, 14, 21, 28
    // Gaps are taken between neighbours, so a frame of lateness does not add up over the run.
    for (std::size_t k = 1; k < made.size(); ++k) EXPECT_NEAR(made[k] - made[k - 1], 7, 1.5 * world.dt());
}

// Whichever limit comes first wins: leaving at 1 s gives 1 + 2 = 3, while leaving at 3 s would
// give 5, so the 4 s limit applies.
TEST(CarCrashLifetime, ACarGoesFourSecondsAfterItWasMadeOrTwoSecondsAfterItLeftTheZone) {
    const platform::Prefab car = HazardKit::BoxTemplate("CrashCar");
    struct Case {
        const char* what;
        double leaveAt;  // seconds after it was made; negative: never leaves
        double goneAt;
    };
    for (const Case& c :
         {Case{"stays inside", -1, 4}, Case{"leaves after 1 s", 1, 3}, Case{"leaves after 3 s", 3, 4}}) {
        testing_support::TestWorld local;
        HazardKit k(local.scene());
        auto& z = k.Zone("CrashZone");
        k.Built<game::CarCrash>("Crash", [&](game::CarCrash& cc) {
            cc.trigger1 = &z;
            cc.car = &car;
        });
        local.Step();
        const double made = platform::Time::time();
        platform::Ref<GameObject> first = k.TopLevel("CrashCar").front();
        if (c.leaveAt >= 0) {
            // Stopping half a frame short keeps rounding from adding a whole extra frame before
            // the exit is reported.
            local.Run(c.leaveAt - local.dt() / 2);
            HazardKit::Report(z, TrigStatus::exit, *first);
        }
        local.RunUntil([&] { return !first; }, 10);
        EXPECT_NEAR(platform::Time::time() - made, c.goneAt, 1.5 * local.dt()) << c.what;
    }
}

TEST_F(CarCrashTest, OnlyAHazardousBodyLeavingTheZoneCountsLoggedOncePerExit) {
    world.Step();
    GameObject& crashCar = *Cars().front();
    GameObject& van = kit.Body("Van", "enemy");
    GameObject& walker = kit.Body("Walker", "Untagged");
    struct Case {
        const char* what;
        TrigStatus status;
        GameObject* obj;
        std::size_t logsAfter;
    };
    // The cases share one log, so the expected counts are running totals and their order matters.
    for (const Case& c : {Case{"crash car entering", TrigStatus::enter, &crashCar, 0},
                          Case{"plain body leaving", TrigStatus::exit, &walker, 0},
                          Case{"crash car leaving", TrigStatus::exit, &crashCar, 1},
                          Case{"another enemy leaving", TrigStatus::exit, &van, 2}}) {
        HazardKit::Report(*zone, c.status, *c.obj);
        EXPECT_EQ(HazardKit::TimesOf("Triffercrahsed").size(), c.logsAfter) << c.what;
    }
    platform::Ref<GameObject> vanRef = &van, walkerRef = &walker;
    // Just over the 2 s delay. The walker left the zone as well, but its tag is not enemy, so it
    // has to survive.
    world.Run(2.1);
    EXPECT_FALSE(vanRef) << "any enemy body that left goes 2 s later";
    EXPECT_TRUE(walkerRef);
}

}  // namespace
