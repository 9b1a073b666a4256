/*
 * Sends walkers from a spawner in a simulated world and checks when they start, how they are
 * placed and how they come back. The fixture links a pool, an arming zone and a despawn zone to
 * the spawner, and the tests hand zone reports in directly instead of driving bodies through.
 * Results are read from the pool's inUse list and poolAmount, or from the times of the "OBJWalker"
 * log lines. The pool logs only when it makes a new copy, so the timing test depends on nothing
 * being handed back while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/Spawner.hpp"
#include "level/ObjPooler.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class SpawnerTest : public ::testing::Test {
protected:
    SpawnerTest() : kit(world.scene()) {
        pool = &kit.Object("WalkerPool").AddComponent<game::ObjPooler>();
        arming = &kit.Zone("Arming");
        despawn = &kit.Zone("Despawn");
        spawner = &kit.Built<game::Spawner>(
            "Spawner",
            [this](game::Spawner& s) {
                s.prefabs = {&walker};
                s.trigger = arming;
                s.trigger2 = despawn;
                s.pooler = pool;
            },
            glm::vec3(-9, 0.5f, 6), 90);
        // The pool makes its containers during this first step. Clearing the log afterwards lets
        // each test count from zero.
        world.Step();
        platform::Log::ClearCaptured();
    }

    // Counts new copies, not requests: a recycled walker leaves no log line.
    std::size_t Sent() const { return HazardKit::TimesOf("OBJWalker").size(); }

    // Declaration order matters here: kit is built from world, and player's initializer uses kit,
    // so both must come first. All of them exist before the constructor body runs.
    testing_support::TestWorld world;
    HazardKit kit;
    platform::Prefab walker = HazardKit::BoxTemplate("Walker", true);
    game::ObjPooler* pool = nullptr;
    game::Trigger* arming = nullptr;
    game::Trigger* despawn = nullptr;
    game::Spawner* spawner = nullptr;
    GameObject& player = kit.Object("Player", glm::vec3(0), "Player");
};

TEST_F(SpawnerTest, SendsNothingUntilThePlayerEntersItsArmingZone) {
    GameObject& other = kit.Object("Car", glm::vec3(0), "enemy");
    // Three near misses: an enemy entering, the player leaving, and an object tagged "player" in
    // lower case. The last one shows that the tag is matched case by case.
    HazardKit::Report(*arming, TrigStatus::enter, other);
    HazardKit::Report(*arming, TrigStatus::exit, player);
    HazardKit::Report(*arming, TrigStatus::enter, kit.Object("Lower", glm::vec3(0), "player"));
    // The longest pause is 4 s, so a timer started by mistake would show well within 20 s.
    world.Run(20);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_TRUE(pool->inUse.empty());
}

TEST_F(SpawnerTest, ThePlayersEntrySendsOneAtOnceAcrossTheStreet) {
    HazardKit::Report(*arming, TrigStatus::enter, player);
    // No step runs between the report and this check, so the walker must be sent inside the zone's
    // handler. The assert also protects the front() call below.
    ASSERT_EQ(pool->inUse.size(), 1u);
    GameObject& sent = *pool->inUse.front();
    EXPECT_TRUE(sent.activeInHierarchy());
    EXPECT_NEAR(glm::distance(sent.transform().position(), glm::vec3(-9, 0.5f, 6)), 0, 1e-5);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(sent.transform().localRotation(), spawner->transform().localRotation())), 1,
                1e-5);
    EXPECT_EQ(sent.GetComponent<platform::Rigidbody>()->velocity(), glm::vec3(7, 0, 0));
}

TEST_F(SpawnerTest, AfterTheFirstOneSendsOneAfterEveryPauseOfZeroToFourWholeSeconds) {
    HazardKit::Report(*arming, TrigStatus::enter, player);
    world.Run(120);
    const std::vector<double> times = HazardKit::TimesOf("OBJWalker");
    // Pauses average about 2 s, which gives some 60 walkers in 120 s; half of that leaves room for
    // chance.
    ASSERT_GT(times.size(), 30u);
    std::vector<int> seen(5, 0);
    for (std::size_t k = 1; k < times.size(); ++k) {
        const double gap = times[k] - times[k - 1];
        // A pause of 0 s ends at the next frame.
        const double whole = gap < 1.5 * world.dt() ? 0 : std::round(gap);
        // Pauses end on frame boundaries, hence the tolerance of one and a half frames. A drawn
        // pause of 3 s may show as slightly more than 3 and still rounds to 3, while a drawn 0 is
        // expected to last one frame.
        EXPECT_NEAR(gap, std::max(whole, double(world.dt())), 1.5 * world.dt()) << "gap " << k;
        // These two are asserts because the value becomes an index into the five counters.
        ASSERT_GE(whole, 0);
        ASSERT_LE(whole, 4);
        seen[static_cast<std::size_t>(whole)] += 1;
    }
    for (int w = 0; w <= 4; ++w) EXPECT_GT(seen[static_cast<std::size_t>(w)], 0) << "pause " << w;
}

TEST(SpawnerTimers, EveryNewEntryOfThePlayerAddsATimer) {
    struct Case {
        int entries;
        double low;
        double high;
    };
    // The spawner keeps a pointer to this template, so it is declared outside the loop and
    // outlives each case's world.
    const platform::Prefab walker = HazardKit::BoxTemplate("Walker", true);
    // One timer averages a little over 2 s a pause: about 100 in 200 s.
    for (const Case& c : {Case{1, 80, 120}, Case{2, 170, 230}, Case{3, 260, 340}}) {
        testing_support::TestWorld world;
        HazardKit kit(world.scene());
        auto& pool = kit.Object("Pool").AddComponent<game::ObjPooler>();
        auto& zone = kit.Zone("Arming");
        auto& despawn = kit.Zone("Despawn");
        kit.Built<game::Spawner>("Spawner", [&](game::Spawner& spawner) {
            spawner.prefabs = {&walker};
            spawner.trigger = &zone;
            spawner.trigger2 = &despawn;
            spawner.pooler = &pool;
        });
        world.Step();
        GameObject& player = kit.Object("Player", glm::vec3(0), "Player");
        for (int e = 0; e < c.entries; ++e) {
            HazardKit::Report(zone, TrigStatus::enter, player);
            // Leaving does not stop the running timer. Three entries therefore give three timers
            // and about 300 walkers, which the ranges reflect.
            HazardKit::Report(zone, TrigStatus::exit, player);
        }
        world.Run(200);
        // Nothing is reported to the despawn zone here, so inUse still holds every walker sent.
        const double sent = static_cast<double>(pool.inUse.size());
        EXPECT_GE(sent, c.low) << c.entries << " entries";
        EXPECT_LE(sent, c.high) << c.entries << " entries";
    }
}

TEST_F(SpawnerTest, TheDespawnZoneTakesBackWhatLeavesItExceptThePlayer) {
    HazardKit::Report(*arming, TrigStatus::enter, player);
    // This refers to the object and not to its list entry, so it stays usable after the pool drops
    // the walker from inUse.
    GameObject& sent = *pool->inUse.front();
    struct Case {
        const char* what;
        TrigStatus status;
        GameObject* obj;
        bool handedBack;
    };
    // The hand-back comes last because poolAmount carries over from case to case: the first two
    // must leave it at 0.
    for (const Case& c : {Case{"entering", TrigStatus::enter, &sent, false},
                          Case{"the player leaving", TrigStatus::exit, &player, false},
                          Case{"a walker leaving", TrigStatus::exit, &sent, true}}) {
        HazardKit::Report(*despawn, c.status, *c.obj);
        EXPECT_EQ(pool->poolAmount, c.handedBack ? 1 : 0) << c.what;
    }
    EXPECT_FALSE(sent.activeSelf());
    EXPECT_TRUE(player.activeSelf());
}

TEST_F(SpawnerTest, ADisabledSpawnerHearsNoZone) {
    spawner->SetEnabled(false);
    HazardKit::Report(*arming, TrigStatus::enter, player);
    EXPECT_TRUE(pool->inUse.empty());
    spawner->SetEnabled(true);
    HazardKit::Report(*arming, TrigStatus::enter, player);
    // Exactly one walker also shows that enabling again did not register the handler twice.
    EXPECT_EQ(pool->inUse.size(), 1u);
}

}  // namespace
