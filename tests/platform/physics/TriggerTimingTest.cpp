/*
 * Builds small physics scenes from a table, runs each for a fixed number of steps and compares
 * what was heard with an exact list. A row's build function fills the scene through the
 * TriggerTiming fixture and may set a drive function, which moves or switches things just before
 * each step. The fixture turns its recorded events into lines of text, so step, listener, kind and
 * order must all match. Drive counts from 0 and the lists from 1, so what drive does at 100 is
 * heard at 101 at the earliest.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.hpp"
#include "platform/physics/MeshCollider.hpp"

// The physics step at which every trigger enter and exit is heard, for motions that test the
// edges of an overlap: slow creeps in and out, resting and sleeping bodies, spinning boxes and
// hulls, compound bodies, zones switched or moved around a body. An enter comes at the step a
// contact point would first be made, an exit once the shapes are a contact point's breaking
// distance apart. The tables guard the broad phase's settings too: a zone must hear the same
// step, not merely the same events, whatever margin the broad phase keeps.
namespace physics_test {
namespace {

using Texts = std::vector<std::string>;

struct Scenario;
using Build = std::function<void(PhysicsTest&, Scenario&)>;
using Drive = std::function<void(int step)>;

struct Scenario {
    const char* name;
    int steps;
    Build build;
    Texts heard;  // "<step> <listener> <enter|exit>:<other>"
    Drive drive = [](int) {};
};

// A flat sign-like hull: a wide pentagon 0.2 thick.
std::vector<glm::vec3> SignPoints() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        for (float z : {-0.1f, 0.1f}) points.push_back({0.8f * std::cos(a), 0.5f * std::sin(a), z});
    }
    return points;
}

// The using lines make these members public, because the builders are free functions and lambdas
// that reach them through the fixture.
class TriggerTiming : public PhysicsTest, public ::testing::WithParamInterface<Scenario> {
public:
    using PhysicsTest::Body;
    using PhysicsTest::Box;
    using PhysicsTest::Ground;
    using PhysicsTest::scene;

    platform::GameObject& Zone(const std::string& name, glm::vec3 at, glm::vec3 size) {
        return Box(name, at, size, true);
    }
    platform::GameObject& Mover(const std::string& name, glm::vec3 at, glm::vec3 size, bool kinematic,
                                bool gravity = false) {
        auto& object = Box(name, at, size, false, false);
        Body(object, gravity, kinematic);
        return object;
    }
    platform::GameObject& Hull(const std::string& name, glm::vec3 at) {
        auto& object = scene().CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<platform::MeshCollider>(SignPoints());
        Body(object, true, false);
        return object;
    }

    Texts Timeline() const {
        Texts out;
        for (const Heard& h : heard_) {
            // Rounds, because a time in seconds carries floating-point error: 0.45999 / 0.02 is
            // 22.9995, which has to count as step 23 and would be cut to 22.
            const long step = std::lround(h.time / 0.02);
            out.push_back(std::to_string(step) + " " + h.self + " " + h.what + ":" + h.other);
        }
        return out;
    }
};

TEST_P(TriggerTiming, EachZoneHearsAtTheSameStep) {
    // A copy, since GetParam returns a const reference and build has to store its drive function
    // in the scenario.
    Scenario scenario = GetParam();
    scenario.build(*this, scenario);
    for (int i = 0; i < scenario.steps; ++i) {
        scenario.drive(i);
        Step();
    }
    EXPECT_EQ(Timeline(), scenario.heard);
}

platform::Rigidbody& BodyOf(platform::GameObject& object) {
    return *object.GetComponent<platform::Rigidbody>();
}

// A kinematic box moved by `perStep` along x each step from `from`.
Build Creep(float from, float perStep, glm::vec3 size) {
    return [=](PhysicsTest& t, Scenario& s) {
        auto& self = static_cast<TriggerTiming&>(t);
        self.Zone("zone", {0, 0, 0}, {2, 2, 2});
        auto& box = self.Mover("box", {from, 0, 0}, size, true);
        s.drive = [&box, from, perStep](int step) {
            // step + 1 puts the box at from + perStep * n for the step listed as n. The half sizes
            // add up to 1.25. Creeping out, step 315 is at 1.26, just beyond touching; creeping
            // in, step 87 is at -1.252 and step 88 at -1.248, the first overlap. The box that
            // stops at the face ends at -2 + 60 * 0.0125 = -1.25, an exact touch, and still
            // enters.
            box.transform().SetPosition({from + perStep * static_cast<float>(step + 1), 0, 0});
        };
    };
}

// A dynamic box sent along x at `speed` with `spin` about z.
Build Cross(float speed, float spin) {
    return [=](PhysicsTest& t, Scenario&) {
        auto& self = static_cast<TriggerTiming&>(t);
        self.Zone("zone", {0, 0, 0}, {2, 2, 2});
        auto& box = self.Mover("box", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
        // A moving body is heard from where the previous step left it. Speed 4 gains 0.08 a step,
        // so 22 steps bring the box from -3 to -1.24, past the touching point at -1.25, and the
        // enter is listed at step 23.
        BodyOf(box).SetVelocity({speed, 0, 0});
        BodyOf(box).SetAngularVelocity({0, 0, spin});
    };
}

const Scenario kScenarios[] = {
    {"BoxCrossesAtWalkingSpeed", 150, Cross(4, 0), {"23 zone enter:box", "55 zone exit:box"}},
    {"BoxCrossesFast", 40, Cross(25, 0), {"5 zone enter:box", "10 zone exit:box"}},
    {"SpinningBoxCrosses", 150, Cross(3, 20), {"30 zone enter:box", "74 zone exit:box"}},
    {"KinematicCreepsOut",
     400,
     Creep(0, 0.004f, {0.5f, 0.5f, 0.5f}),
     {"1 zone enter:box", "315 zone exit:box"}},
    {"KinematicCreepsIn", 200, Creep(-1.6f, 0.004f, {0.5f, 0.5f, 0.5f}), {"88 zone enter:box"}},
    {"KinematicStopsAtTheFace", 60, Creep(-2.0f, 0.0125f, {0.5f, 0.5f, 0.5f}), {"60 zone enter:box"}},
    {"CubeLandsOnAPadSleepsAndIsKickedOff",
     400,
     [](PhysicsTest& t, Scenario& s) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Ground();
         self.Zone("pad", {0, 0.5f, 0}, {3, 1, 3});
         auto& cube = self.Mover("cube", {0.3f, 4, 0.2f}, {0.5f, 0.5f, 0.5f}, false, true);
         BodyOf(cube).SetAngularVelocity({20, 0, 0});
         s.drive = [&cube](int step) {
             // Nothing is heard between step 60 and this kick, so it has to set a cube moving that
             // has long lain still. The pad ends at 1.5 in x and at 1 in y.
             if (step == 300) BodyOf(cube).SetVelocity({6, 2, 0});
         };
     },
     {"38 pad enter:cube", "44 ground collision:cube", "60 ground collision:cube", "314 pad exit:cube",
      "321 ground collision:cube"}},
    {"HullFallsOntoAPadAndRests",
     300,
     [](PhysicsTest& t, Scenario&) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Ground();
         self.Zone("pad", {0, 0.5f, 0}, {3, 1, 3});
         self.Hull("sign", {0, 5, 0}).transform().SetEulerAngles({30, 10, 0});
     },
     {"43 pad enter:sign", "49 ground collision:sign"}},
    {"HullSlidesThroughAZone",
     200,
     [](PhysicsTest& t, Scenario&) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Zone("zone", {0, 0, 0}, {2, 2, 2});
         auto& sign = self.Hull("sign", {-3, 0, 0});
         BodyOf(sign).SetUseGravity(false);
         BodyOf(sign).SetVelocity({3, 0, 0});
         BodyOf(sign).SetAngularVelocity({0, 4, 0});
     },
     {"27 zone enter:sign", "79 zone exit:sign"}},
    {"CompoundBodyCrosses",
     150,
     [](PhysicsTest& t, Scenario&) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Zone("zone", {0, 0, 0}, {2, 2, 2});
         auto& car = self.scene().CreateObject("car");
         car.transform().SetPosition({-4, 0, 0});
         self.Body(car, false);
         // Two colliders under one body: the zone hears each by its own name and not as car. The
         // front one's leading face starts at -3 and gains about 0.1 a step, so it needs some 20
         // steps to reach the zone's face at -1.
         self.Box("front", {-3.4f, 0, 0}, {0.8f, 0.8f, 0.8f}, false, false, &car);
         self.Box("back", {-4.6f, 0.2f, 0}, {0.8f, 0.8f, 0.8f}, false, false, &car);
         BodyOf(car).SetVelocity({5, 0, 0});
         BodyOf(car).SetAngularVelocity({0, 1, 0});
     },
     {"21 zone enter:front", "31 zone enter:back", "54 zone exit:front", "60 zone exit:back"}},
    {"TriggerOnAKinematicBodyPassesZonesAndAWall",
     120,
     [](PhysicsTest& t, Scenario& s) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Zone("zone", {0, 0, 0}, {2, 2, 2});
         self.Box("wall", {3, 0, 0}, {1, 3, 3});
         auto& player = self.Box("player", {-3, 0, 0}, {0.8f, 1.8f, 0.8f}, true);
         self.Body(player, false, true);
         s.drive = [&player](int step) {
             // Step 20 ends at -1.4, where the faces only just meet, and step 21, at -1.32, is the
             // first one heard. Each meeting gives two lines because both sides hear it, even the
             // wall, which is no trigger.
             player.transform().SetPosition({-3 + 0.08f * static_cast<float>(step + 1), 0, 0});
         };
     },
     {"21 zone enter:player", "21 player enter:zone", "56 zone exit:player", "56 player exit:zone",
      "64 wall enter:player", "64 player enter:wall", "87 wall exit:player", "87 player exit:wall"}},
    {"ZoneSwitchedOffAndOnAroundABody",
     100,
     [](PhysicsTest& t, Scenario& s) {
         auto& self = static_cast<TriggerTiming&>(t);
         auto& zone = self.Zone("zone", {0, 0, 0}, {2, 2, 2});
         self.Mover("box", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
         s.drive = [&zone](int step) {
             auto* box = zone.GetComponent<platform::BoxCollider>();
             // The list has no exit for this: switching a zone off is silent, and switching it on
             // again around a box that never left is a new enter.
             if (step == 30) box->SetEnabled(false);
             if (step == 60) box->SetEnabled(true);
         };
     },
     {"1 zone enter:box", "61 zone enter:box"}},
    {"ZoneMovedOntoARestingBodyAndAway",
     200,
     [](PhysicsTest& t, Scenario& s) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Ground();
         auto& zone = self.Zone("zone", {6, 1, 0}, {2, 2, 2});
         self.Mover("cube", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, false, true);
         s.drive = [&zone](int step) {
             // The zone comes to a cube that has rested since the first step, so its own move has
             // to bring about the contact. At 150 it rises to span 1.3 to 3.3, clear of the cube's
             // top at 0.5.
             if (step == 100) zone.transform().SetPosition({0, 1, 0});
             if (step == 150) zone.transform().SetPosition({0, 2.3f, 0});
         };
     },
     {"1 ground collision:cube", "101 zone enter:cube", "151 zone exit:cube"}},
    {"BarTurningAtTheEdge",
     200,
     [](PhysicsTest& t, Scenario&) {
         auto& self = static_cast<TriggerTiming&>(t);
         self.Zone("zone", {0, 0, 0}, {2, 2, 2});
         // Half the length is 1.5, so the inner end starts at 0.7, inside the zone's face at 1.
         // Turned upright, the bar reaches only to 2.1. Each half turn brings an end back in,
         // hence the alternating enters and exits.
         auto& bar = self.Mover("bar", {2.2f, 0, 0}, {3, 0.2f, 0.2f}, false);
         BodyOf(bar).SetAngularVelocity({0, 0, 2});
     },
     {"1 zone enter:bar", "20 zone exit:bar", "64 zone enter:bar", "104 zone exit:bar", "152 zone enter:bar",
      "195 zone exit:bar"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TriggerTiming, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
