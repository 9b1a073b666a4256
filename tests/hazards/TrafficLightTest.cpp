/*
 * Checks how a traffic light reacts to its zone: when something tagged "enemy" leaves, the body on
 * that object's parent is given a velocity of (10, 0, 0). Reports are handed in directly and
 * velocities read straight back, so the tests never step the world themselves.
 */
#include <gtest/gtest.h>

#include "hazards/TrafficLight.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class TrafficLightTest : public ::testing::Test {
protected:
    TrafficLightTest() : kit(world.scene()) {
        zone = &kit.Zone("LightZone");
        light = &kit.Built<game::TrafficLight>("TrafficLight",
                                               [this](game::TrafficLight& l) { l.trigger1 = zone; });
        car = &kit.Body("Car", "traffic");
        cab = &kit.Object("Cab", glm::vec3(0), "enemy");
        // The tag sits on the cab and the body on the car, so the light has to match one object
        // and push the other.
        cab->SetParent(car);
    }

    platform::Rigidbody& CarBody() { return *car->GetComponent<platform::Rigidbody>(); }

    testing_support::TestWorld world;
    HazardKit kit;
    game::Trigger* zone = nullptr;
    game::TrafficLight* light = nullptr;
    GameObject* car = nullptr;
    GameObject* cab = nullptr;
};

TEST_F(TrafficLightTest, AHazardousPartLeavingTheZonePushesItsParentsBodyAlongPlusX) {
    CarBody().SetVelocity(glm::vec3(-3, 2, 5));
    HazardKit::Report(*zone, TrigStatus::exit, *cab);
    // The old velocity is replaced, not added to; a sum would have given (7, 2, 5).
    EXPECT_EQ(CarBody().velocity(), glm::vec3(10, 0, 0));
    EXPECT_EQ(HazardKit::TimesOf("Traffic").size(), 1u);
}

TEST_F(TrafficLightTest, OtherReportsChangeNothing) {
    GameObject& plainPart = kit.Object("Mirror", glm::vec3(0), "Untagged");
    plainPart.SetParent(car);
    GameObject& loneEnemy = kit.Body("Lone", "enemy");
    struct Case {
        const char* what;
        TrigStatus status;
        GameObject* obj;
        std::size_t logs;
    };
    // The captured log grows across the cases, so the one that logs comes last. It shows that the
    // "Traffic" line is written even when there is no parent to push.
    for (const Case& c : {Case{"hazard entering", TrigStatus::enter, cab, 0},
                          Case{"plain part leaving", TrigStatus::exit, &plainPart, 0},
                          Case{"hazard without a parent leaving", TrigStatus::exit, &loneEnemy, 1}}) {
        HazardKit::Report(*zone, c.status, *c.obj);
        EXPECT_EQ(CarBody().velocity(), glm::vec3(0)) << c.what;
        EXPECT_EQ(loneEnemy.GetComponent<platform::Rigidbody>()->velocity(), glm::vec3(0)) << c.what;
        EXPECT_EQ(HazardKit::TimesOf("Traffic").size(), c.logs) << c.what;
    }
}

}  // namespace
