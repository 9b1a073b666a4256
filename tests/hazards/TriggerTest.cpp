/*
 * Drives bodies through a trigger zone under real physics and checks what its listeners hear. Each
 * listener writes its own name, the status and the reported object's name into one shared list, so
 * a single comparison covers content, count and order. A car is a moving body whose only collider
 * sits on a child object, which shows which of the two the zone reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/Trigger.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using testing_support::TestWorld;

// A zone listener that writes down what it hears, tagged with its own name.
class Listener : public platform::Component {
public:
    platform::Ref<game::Trigger> zone;
    std::vector<std::string>* heard = nullptr;

    void OnEnable() override {
        // The link is still empty if this hook runs while the component is being added, so it is
        // checked before use.
        if (zone) zone->TriggerTripped.Add(this, &Listener::Heard);
    }
    void OnDisable() override {
        if (zone) zone->TriggerTripped.Remove(this, &Listener::Heard);
    }
    void Heard(TrigStatus status, platform::GameObject& obj) {
        heard->push_back(gameObject().name() + (status == TrigStatus::enter ? " enter " : " exit ") +
                         obj.name());
    }
};

class TriggerTest : public ::testing::Test {
protected:
    TriggerTest() {
        platform::GameObject& object = world.scene().CreateObject("zone");
        object.transform().SetPosition(glm::vec3(0, 0, 10));
        object.AddComponent<platform::BoxCollider>(glm::vec3(4, 4, 2)).SetTrigger(true);
        zone = &object.AddComponent<game::Trigger>();
    }
    Listener& Listen(const std::string& name) {
        auto& listener = world.scene().CreateObject(name).AddComponent<Listener>();
        listener.zone = *zone;
        listener.heard = &heard;
        // Switching off and on makes OnEnable run with the zone now set, which is what joins the
        // listener to it.
        listener.SetEnabled(false);
        listener.SetEnabled(true);
        return listener;
    }
    // A body moving along +z at 10 units per second; its collider sits on a child.
    platform::GameObject& Car(float startZ) {
        platform::GameObject& car = world.scene().CreateObject("car");
        car.transform().SetPosition(glm::vec3(0, 0, startZ));
        auto& body = car.AddComponent<platform::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(glm::vec3(0, 0, 10));
        // The child has a name of its own, so "car shell" in the expected texts proves that the
        // collider's object is reported and not the body's.
        world.scene().CreateObject("car shell", &car).AddComponent<platform::BoxCollider>(glm::vec3(1, 1, 1));
        return car;
    }

    TestWorld world{0.02f};
    game::Trigger* zone = nullptr;
    std::vector<std::string> heard;
};

TEST_F(TriggerTest, ABodyPassingThroughGivesOneEnterThenOneExitNamingItsColliderObject) {
    Listen("hazard");
    Car(0);
    // At 10 units per second the car travels from z = 0 to 30, well past the zone centred at z =
    // 10.
    world.Run(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"hazard enter car shell", "hazard exit car shell"}));
}

TEST_F(TriggerTest, ABodyThatStaysGivesOnlyTheEnter) {
    Listen("hazard");
    platform::GameObject& car = Car(8);
    // 0.2 s takes the car from z = 8 to the zone's centre at 10, where it is stopped. The 2 s that
    // follow would reveal any repeated report.
    world.Run(0.2);
    car.GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(0));
    world.Run(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"hazard enter car shell"}));
}

TEST_F(TriggerTest, ListenersHearInTheOrderTheyWereEnabledAndOnceAfterReEnabling) {
    Listener& first = Listen("first");
    Listen("second");
    first.SetEnabled(false);
    first.SetEnabled(true);  // now behind "second"
    Car(0);
    world.Run(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"second enter car shell", "first enter car shell",
                                               "second exit car shell", "first exit car shell"}));
}

TEST_F(TriggerTest, OnlyTheEmptyHandlerAcceptsReportsWithoutEffect) {
    Car(0);
    world.Run(3);
    // The zone registers an empty handler of its own, so the count is 1 before anyone listens.
    EXPECT_EQ(zone->TriggerTripped.Count(), 1u);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
