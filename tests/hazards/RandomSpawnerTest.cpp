/*
 * Checks how debris is dropped from spawn points and removed after being reported to a zone. The
 * fixture wires a spawner to four points, two templates and the zone. Some tests let its own
 * timing produce pieces, while others call spawn directly before any frame has run, so that the
 * pieces they made are the only ones. Pieces are found by name among the top-level objects, and
 * Refs show when one has been destroyed.
 */
#include <gtest/gtest.h>

#include "hazards/RandomSpawner.hpp"
#include "hazards/RefId.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class RandomSpawnerTest : public ::testing::Test {
protected:
    RandomSpawnerTest() : kit(world.scene()) {
        zone = &kit.Zone("DebrisZone");
        std::vector<GameObject*> points;
        // The points lie at x = -3, 0, 3 and 6. The fourth is there to show that it stays unused,
        // and the rotation to show that pieces do not take it over.
        for (int k = 0; k < 4; ++k) {
            points.push_back(&kit.Object("Point", glm::vec3(-3.0f + 3.0f * k, 8, 10)));
            points.back()->transform().SetEulerAngles(glm::vec3(30, 60, 0));
        }
        spawner = &kit.Built<game::RandomSpawner>("Debris", [&](game::RandomSpawner& s) {
            for (GameObject* point : points) s.spawnpoints.emplace_back(point);
            s.prefab = {&brick, &tyre};
            s.trigger1 = zone;
        });
    }

    // Bricks are listed before tyres, so the order is not the order of spawning when both exist.
    std::vector<GameObject*> Pieces() const {
        auto found = kit.TopLevel("Brick");
        for (GameObject* g : kit.TopLevel("Tyre")) found.push_back(g);
        return found;
    }

    testing_support::TestWorld world;
    HazardKit kit;
    platform::Prefab brick = HazardKit::BoxTemplate("Brick");
    platform::Prefab tyre = HazardKit::BoxTemplate("Tyre");
    game::Trigger* zone = nullptr;
    game::RandomSpawner* spawner = nullptr;
};

TEST_F(RandomSpawnerTest, EachOfTheFirstThreePointsDropsItsFirstPieceAfterOnePointTwoToThreeSeconds) {
    world.Step();
    EXPECT_TRUE(Pieces().empty()) << "nothing at the moment the street is built";
    // A time of -1 means that no piece has been seen at that point yet.
    std::vector<double> firstAt(4, -1);
    while (platform::Time::time() < 3.2) {
        world.Step();
        for (GameObject* piece : Pieces()) {
            // Points are 3 apart starting at -3, so a piece at x = 3 gives (3 + 3) / 3 = 2.
            // Rounding absorbs a small drift.
            const int point = static_cast<int>(std::lround((piece->transform().position().x + 3) / 3));
            // Only the first sighting counts, and only near the drop height of 8, so a piece that
            // has tumbled sideways lower down is not credited to another point.
            if (point >= 0 && point < 4 && firstAt[static_cast<std::size_t>(point)] < 0 &&
                piece->transform().position().y > 7.5f) {
                firstAt[static_cast<std::size_t>(point)] = platform::Time::time();
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(firstAt[static_cast<std::size_t>(k)], 1.2 - 1e-6) << "point " << k;
        EXPECT_LE(firstAt[static_cast<std::size_t>(k)], 3.0 + 2 * world.dt()) << "point " << k;
    }
    EXPECT_LT(firstAt[3], 0) << "a fourth point is never used";
}

TEST_F(RandomSpawnerTest, APieceIsASpinningFallingMarkedHazardCopiedFromTheFirstTemplate) {
    GameObject& at = *spawner->spawnpoints[1];
    // Called before any frame, so no timed piece can be mixed in with this one.
    spawner->spawn(at);
    auto all = Pieces();
    ASSERT_EQ(all.size(), 1u);
    GameObject& piece = *all[0];
    EXPECT_EQ(piece.name(), "Brick");
    EXPECT_EQ(piece.parent(), nullptr);
    EXPECT_EQ(piece.tag(), "enemy");
    ASSERT_NE(piece.GetComponent<game::RefId>(), nullptr);
    EXPECT_EQ(piece.GetComponent<game::RefId>()->Id, "garbage");
    EXPECT_NEAR(glm::distance(piece.transform().position(), at.transform().position()), 0, 1e-5);
    // A quaternion with w of 1 or -1 is the same identity rotation, hence the absolute value. The
    // spawn point itself is turned by 30 and 60 degrees.
    EXPECT_NEAR(glm::abs(piece.transform().rotation().w), 1, 1e-6) << "no rotation";
    auto* body = piece.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->velocity(), glm::vec3(0, -10, 0));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(20, 0, 0));
    EXPECT_NE(piece.GetComponent<platform::MeshCollider>(), nullptr);
}

TEST_F(RandomSpawnerTest, ATemplateWithItsOwnBodyAndHullKeepsThem) {
    // Named Brick so that Pieces finds the copy. Its mass of 40 and four-point hull mark the
    // template's own parts, and counts of one below show that no second body or hull was added.
    const platform::Prefab heavy("Brick", [](GameObject& root) {
        root.AddComponent<platform::Rigidbody>().SetMass(40);
        root.AddComponent<platform::MeshCollider>(
            std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    });
    // The spawner holds a pointer to this local template, so it must not spawn again after the
    // test body ends.
    spawner->prefab = {&heavy};
    spawner->spawn(*spawner->spawnpoints[0]);
    GameObject& piece = *Pieces().front();
    std::vector<platform::Rigidbody*> bodies;
    piece.GetComponentsInChildren(bodies);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->mass(), 40);
    // Keeping its own body does not exempt a piece from the starting velocity.
    EXPECT_EQ(bodies[0]->velocity(), glm::vec3(0, -10, 0));
    std::vector<platform::MeshCollider*> hulls;
    piece.GetComponentsInChildren(hulls);
    ASSERT_EQ(hulls.size(), 1u);
    EXPECT_EQ(hulls[0]->points().size(), 4u);
}

TEST_F(RandomSpawnerTest, AReportedPieceGoesOneSecondLaterOnceEvenIfReportedTwice) {
    spawner->spawn(*spawner->spawnpoints[0]);
    spawner->spawn(*spawner->spawnpoints[2]);
    // No frame has run, so these are exactly the two pieces spawned above.
    platform::Ref<GameObject> once = Pieces()[0];
    platform::Ref<GameObject> twice = Pieces()[1];
    HazardKit::Report(*zone, TrigStatus::enter, *once);
    HazardKit::Report(*zone, TrigStatus::enter, *twice);
    const double reported = platform::Time::time();
    world.Run(0.5);
    // This second report would remove the piece at 1.5 seconds, but the first one already does so
    // at 1. It neither delays that removal nor may it fail on the missing object.
    HazardKit::Report(*zone, TrigStatus::exit, *twice);
    ASSERT_TRUE(world.RunUntil([&] { return !once; }, 2));
    EXPECT_NEAR(platform::Time::time() - reported, 1, 1.5 * world.dt());
    EXPECT_FALSE(twice);
    world.Run(1);  // the second removal finds nothing
}

TEST_F(RandomSpawnerTest, OtherBodiesInTheZoneAreIgnored) {
    // Each body misses one condition: Sign has another Id, Car has no RefId, and Bin has the right
    // Id but not the enemy tag.
    GameObject& sign = kit.Body("Sign", "enemy");
    sign.AddComponent<game::RefId>().Id = "fallingobj";
    GameObject& car = kit.Body("Car", "enemy");
    GameObject& bin = kit.Body("Bin", "Untagged");
    bin.AddComponent<game::RefId>().Id = "garbage";
    std::vector<platform::Ref<GameObject>> all{&sign, &car, &bin};
    for (auto& obj : all) {
        HazardKit::Report(*zone, TrigStatus::enter, *obj);
        HazardKit::Report(*zone, TrigStatus::exit, *obj);
    }
    // Twice the one-second removal delay, so a wrongly accepted body would be gone.
    world.Run(2);
    for (auto& obj : all) EXPECT_TRUE(obj);
}

TEST_F(RandomSpawnerTest, DebrisThatNeverReachesTheZoneStays) {
    world.Run(20);
    const std::size_t count = Pieces().size();
    // If each wait is at most about 3 seconds, 20 seconds give at least six pieces at each of
    // three points, which makes 18.
    EXPECT_GT(count, 15u);
    // Five more seconds exceed the longest wait, so new pieces must have been added while the old
    // ones stayed.
    world.Run(5);
    EXPECT_GT(Pieces().size(), count);
}

}  // namespace
