/*
 * Checks a spawner that sends pooled cars along its forward direction at random pauses. CarLane
 * sets up the path a car takes: the spawner finds the pool through GameManager::_instance and
 * car_pooler, the pool lists the car in inUse, and a Translator on the car moves it. An exit from
 * the despawn zone gives the car back to the pool. Some tests wait for the spawner's own timing,
 * others call SpawnCar directly after one step, once the spawner has drawn its speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "flow/GameManager.hpp"
#include "hazards/CarSpawner.hpp"
#include "hazards/Translator.hpp"
#include "level/ObjPooler.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

// A scene with the game's car pool reachable through the flow controller, as in the main scene.
class CarLane {
public:
    CarLane() : kit(world.scene()) {
        GameObject& managerObject = kit.Object("GameManager");
        // Must come before AddComponent, while there is no component yet that could start.
        managerObject.SetActive(false);  // its start-up sequence is not under test
        manager = &managerObject.AddComponent<game::GameManager>();
        // Assigned by hand, because the inactive manager's own start-up is not relied on to fill
        // the slot.
        game::GameManager::_instance = manager;
        GameObject& poolObject = kit.Object("CarPool");
        pool = &poolObject.AddComponent<game::ObjPooler>();
        manager->car_pooler = &poolObject;
    }
    // Runs before the world member is destroyed, so the static pointer never outlives the manager
    // and the next test finds the slot empty.
    ~CarLane() { game::GameManager::_instance = nullptr; }

    // Each spawner gets its own despawn zone. The prefabs are passed as pointers and must live as
    // long as the spawner uses them.
    game::CarSpawner& AddSpawner(const std::vector<const platform::Prefab*>& cars, glm::vec3 at, float yaw) {
        game::Trigger& despawn = kit.Zone("Despawn");
        return kit.Built<game::CarSpawner>(
            "CarSpawner",
            [&](game::CarSpawner& spawner) {
                spawner.car_prefabs = cars;
                spawner.destroy_trig = &despawn;
            },
            at, yaw);
    }

    testing_support::TestWorld world;
    HazardKit kit;
    game::GameManager* manager = nullptr;
    game::ObjPooler* pool = nullptr;
};

class CarSpawnerTest : public ::testing::Test {
protected:
    CarLane lane;
    platform::Prefab car = HazardKit::BoxTemplate("Car", true);
};

TEST_F(CarSpawnerTest, TheFirstCarComesOnePauseAfterTheSpawnerIsMadeThenOneEveryTwoToSevenSeconds) {
    lane.AddSpawner({&car}, glm::vec3(-10, 0.5f, 8), 90);
    lane.world.Run(150);
    const std::vector<double> times = HazardKit::TimesOf("OBJCar");
    // Even if each pause were the longest, 7 s, cars would come at 7, 14 and so on up to 147,
    // which makes 21.
    ASSERT_GT(times.size(), 20u);
    std::set<int> pauses;
    // Starting from 0 counts the wait before the first car as a pause too, so a car sent at once
    // would fail the lower bound.
    double last = 0;
    for (double t : times) {
        const double gap = t - last;
        const double whole = std::round(gap);
        EXPECT_NEAR(gap, whole, 1.5 * lane.world.dt());
        EXPECT_GE(whole, 2);
        EXPECT_LE(whole, 7);
        pauses.insert(static_cast<int>(whole));
        last = t;
    }
    // Both ends and each whole second between them must turn up.
    EXPECT_EQ(pauses, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(CarSpawnerTest, EveryCarOfOneSpawnerGoesAlongItsForwardAtTheOneSpeedItDrew) {
    game::CarSpawner& spawner = lane.AddSpawner({&car}, glm::vec3(-10, 0.5f, 8), 90);
    lane.world.Step();
    const int speed = spawner.carSpeed();
    EXPECT_GE(speed, 6);
    EXPECT_LE(speed, 9);
    for (int k = 0; k < 5; ++k) {
        spawner.SpawnCar();
        // The newest car stands at the front of inUse.
        GameObject& sent = *lane.pool->inUse.front();
        EXPECT_TRUE(sent.activeInHierarchy());
        EXPECT_NEAR(glm::distance(sent.transform().position(), glm::vec3(-10, 0.5f, 8)), 0, 1e-4);
        auto* translator = sent.GetComponent<game::Translator>();
        ASSERT_NE(translator, nullptr);
        EXPECT_NEAR(glm::distance(translator->direction, glm::vec3(1, 0, 0)), 0, 1e-5);
        EXPECT_EQ(translator->speed, static_cast<float>(speed));
    }
    lane.world.Run(1);
    const GameObject& moving = *lane.pool->inUse.front();
    // One second is less than the shortest pause, so no timed car has taken the front place. A
    // speed of 6 gives x = -4, a speed of 9 gives -1, within two frames of travel.
    EXPECT_NEAR(moving.transform().position().x, -10 + speed * 1.0f, speed * 2 * lane.world.dt());
}

TEST(CarSpawnerSpeeds, SpawnersDrawTheirSpeedsFromSixToNine) {
    CarLane lane;
    const platform::Prefab car = HazardKit::BoxTemplate("Car", true);
    std::vector<game::CarSpawner*> spawners;
    // With four equally likely speeds, 40 draws miss one of them about once in 25,000 runs.
    for (int k = 0; k < 40; ++k) spawners.push_back(&lane.AddSpawner({&car}, glm::vec3(0), 90));
    lane.world.Step();
    std::set<int> speeds;
    for (auto* s : spawners) speeds.insert(s->carSpeed());
    EXPECT_EQ(speeds, (std::set<int>{6, 7, 8, 9}));
}

TEST_F(CarSpawnerTest, ARecycledCarKeepsItsOneTranslatorWithDirectionAndSpeedOverwritten) {
    // The template brings its own Translator with values no spawner sets: a direction of length 5
    // and a speed of 1, below the range of 6 to 9. Anything left over would show.
    const platform::Prefab driven("Driven", [](GameObject& root) {
        root.AddComponent<platform::Rigidbody>().SetUseGravity(false);
        auto& t = root.AddComponent<game::Translator>();
        t.direction = glm::vec3(0, 0, 5);
        t.speed = 1;
    });
    game::CarSpawner& east = lane.AddSpawner({&driven}, glm::vec3(-10, 0, 8), 90);
    game::CarSpawner& west = lane.AddSpawner({&driven}, glm::vec3(10, 0, 16), -90);
    lane.world.Step();
    east.SpawnCar();
    GameObject* first = lane.pool->inUse.front().get();
    std::vector<game::Translator*> translators;
    first->GetComponentsInChildren(translators);
    ASSERT_EQ(translators.size(), 1u);
    EXPECT_NEAR(glm::distance(translators[0]->direction, glm::vec3(1, 0, 0)), 0, 1e-5);

    // Back in the pool, the car is free to be handed out again; the pointer comparison below
    // proves that the second spawner got this very object.
    lane.pool->DestoryObj(*first);
    west.SpawnCar();
    GameObject* second = lane.pool->inUse.front().get();
    ASSERT_EQ(second, first);
    translators.clear();
    second->GetComponentsInChildren(translators);
    // Still one: a second Translator added on reuse would move the car twice per frame.
    ASSERT_EQ(translators.size(), 1u);
    EXPECT_NEAR(glm::distance(translators[0]->direction, glm::vec3(-1, 0, 0)), 0, 1e-5);
    EXPECT_EQ(translators[0]->speed, static_cast<float>(west.carSpeed()));
}

TEST_F(CarSpawnerTest, ItsDespawnZoneTakesBackEveryBodyThatLeavesIt) {
    game::CarSpawner& spawner = lane.AddSpawner({&car}, glm::vec3(0), 90);
    lane.world.Step();
    spawner.SpawnCar();
    spawner.SpawnCar();
    GameObject& a = *lane.pool->inUse.back();
    GameObject& b = *lane.pool->inUse.front();
    game::Trigger& zone = *spawner.destroy_trig;
    HazardKit::Report(zone, TrigStatus::enter, a);
    EXPECT_EQ(lane.pool->poolAmount, 0) << "entering is ignored";
    // The tag is changed before the exit to show that, unlike the crash zone, this one does not
    // look at it.
    b.SetTag("Player");  // whatever its tag
    HazardKit::Report(zone, TrigStatus::exit, a);
    HazardKit::Report(zone, TrigStatus::exit, b);
    EXPECT_EQ(lane.pool->poolAmount, 2);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

}  // namespace
