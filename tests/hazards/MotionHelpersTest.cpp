/*
 * Checks three small motion and lifetime components against values worked out by hand. Each test
 * builds its own world, often with a chosen frame length, so that a number of frames equals a
 * known time. Components are configured before the first step, and the object's position, rotation
 * or existence is read after stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/DestroyTimer.hpp"
#include "hazards/Rotator.hpp"
#include "hazards/Translator.hpp"
#include "platform/core/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// Steps until game time reaches t (to the frame).
void RunTo(TestWorld& world, double t) {
    while (platform::Time::time() + 1e-4 < t) world.Step();
}

struct PingPongCase {
    double time;
    float x;
};

TEST(Translator, BackAndForthFollowsGameTimeAlone) {
    TestWorld world(0.01f);
    platform::GameObject& mover = world.scene().CreateObject("mover");
    mover.transform().SetPosition(glm::vec3(10, 2, 5));  // far from the path: jumps onto it
    auto& translator = mover.AddComponent<game::Translator>();
    translator.SetPingPong(true);
    translator.SetDelta(3);
    world.Step();
    // One frame of 0.01 seconds at the default speed puts x at 0.01, so the place on the path
    // comes from game time and not from the starting x of 10.
    EXPECT_NEAR(mover.transform().position().x, 0.01f, 1e-4);

    // With a far end of 3 and speed 1 a round trip takes 6 seconds: 4.5 is 1.5 past the turn,
    // giving 3 - 1.5 = 1.5, and 7.5 wraps round to 1.5. Times must ascend, because RunTo can only
    // step forward.
    for (const PingPongCase& c : {PingPongCase{1.5, 1.5f}, {3, 3}, {4.5, 1.5f}, {6, 0}, {7.5, 1.5f}}) {
        RunTo(world, c.time);
        EXPECT_NEAR(mover.transform().position().x, c.x, 1e-3) << "at " << c.time << " s";
        // The path drives x alone; y and z keep the values the object was placed with.
        EXPECT_FLOAT_EQ(mover.transform().position().y, 2);
        EXPECT_FLOAT_EQ(mover.transform().position().z, 5);
    }
}

TEST(Translator, PingPongFormulaAtKeyTimes) {
    struct Case {
        float speed, delta;
        double t;
        float x;
    };
    // Speed scales time first, so speed 2 for 1.5 seconds reaches 3. For t = 1000.5, 166 round
    // trips take 996 seconds and the remaining 4.5 lead back to 1.5. A far end of zero or less
    // gives 0.
    for (const Case& c : {Case{1, 3, 0, 0},
                          {1, 3, 3, 3},
                          {1, 3, 6, 0},
                          {1, 3, 1.5, 1.5f},
                          {2, 3, 1.5, 3},
                          {1, 3, 1000.5, 1.5f},
                          {1, 0, 2, 0},
                          {1, -1, 2, 0}}) {
        EXPECT_NEAR(game::Translator::PingPongX(c.speed, c.delta, c.t), c.x, 1e-4)
            << "speed " << c.speed << " delta " << c.delta << " t " << c.t;
    }
}

TEST(Translator, FarEndOfZeroOrLessStaysPut) {
    TestWorld world;
    // PingPongX returns 0 for these values, yet the object must stay at x = 4, so the component
    // may not write that result to the position.
    for (float delta : {0.0f, -2.0f}) {
        platform::GameObject& mover = world.scene().CreateObject("mover");
        mover.transform().SetPosition(glm::vec3(4, 0, 1));
        auto& translator = mover.AddComponent<game::Translator>();
        translator.SetPingPong(true);
        translator.SetDelta(delta);
        world.Run(1);
        const glm::vec3 p = mover.transform().position();
        EXPECT_TRUE(std::isfinite(p.x));
        EXPECT_EQ(p, glm::vec3(4, 0, 1)) << "delta " << delta;
    }
}

TEST(Translator, StraightLineMovesByDirectionTimesSpeed) {
    struct Case {
        glm::vec3 direction;
        float speed;
        glm::vec3 perSecond;
    };
    // The direction is not normalised: its length multiplies the speed, so {0, 0, 2} at speed 3
    // moves 6 units a second.
    for (const Case& c :
         {Case{{0, 0, 0}, 5, {0, 0, 0}}, {{0, 0, 2}, 3, {0, 0, 6}}, {{-1, 0, 0}, 7.5f, {-7.5f, 0, 0}}}) {
        TestWorld world(0.02f);
        platform::GameObject& car = world.scene().CreateObject("car");
        car.transform().SetPosition(glm::vec3(1, 0, 0));
        auto& translator = car.AddComponent<game::Translator>();
        translator.direction = c.direction;
        translator.speed = c.speed;
        world.Step(50);  // one second
        const glm::vec3 moved = car.transform().position() - glm::vec3(1, 0, 0);
        EXPECT_NEAR(moved.x, c.perSecond.x, 1e-3);
        EXPECT_NEAR(moved.y, c.perSecond.y, 1e-3);
        EXPECT_NEAR(moved.z, c.perSecond.z, 1e-3);
    }
}

TEST(Rotator, TurnsSixTimesRpmDegreesPerSecondInTheDrawnSense) {
    struct Case {
        float rpm;
        float degreesPerSecond;
    };
    // One turn a minute is 360 / 60 = 6 degrees a second, so 5 rpm gives 30. A negative rpm
    // combined with a drawn direction of -1 turns the wheel the positive way again.
    for (const Case& c : {Case{5, 30}, {0, 0}, {-5, -30}, {2.5f, 15}}) {
        TestWorld world(0.01f);
        platform::GameObject& wheel = world.scene().CreateObject("wheel");
        auto& rotator = wheel.AddComponent<game::Rotator>();
        rotator.rotationsPerMinute = c.rpm;
        world.Step(100);  // 1 s; the spin starts with the first frame
        const float expected = c.degreesPerSecond * static_cast<float>(rotator.spinDirection());
        const float turned = glm::degrees(glm::eulerAngles(wheel.transform().localRotation()).y);
        // Euler y is ambiguous beyond 90 degrees, so keep the cases within it.
        EXPECT_NEAR(turned, expected, 0.05f) << "rpm " << c.rpm;
    }
}

TEST(Rotator, EachSenseAboutHalfTheTime) {
    TestWorld world;
    // A fixed seed, set before any rotator exists, makes the count the same from run to run.
    platform::Random::InitState(7);
    int positive = 0;
    const int copies = 400;
    for (int i = 0; i < copies; ++i) {
        world.scene().CreateObject("r").AddComponent<game::Rotator>();
    }
    world.Step();
    for (const auto& object : world.scene().objects()) {
        if (auto* r = object->GetComponent<game::Rotator>()) positive += r->spinDirection() > 0 ? 1 : 0;
    }
    // The bounds are 160 and 240 around an expected 200. A fair draw has a standard deviation of
    // 10 here, so they lie four deviations out.
    EXPECT_GT(positive, copies * 4 / 10);
    EXPECT_LT(positive, copies * 6 / 10);
}

TEST(DestroyTimer, RemovesItsObjectAfterTheTime) {
    struct Case {
        float seconds;
        int framesAlive;  // at 0.1 s a frame
    };
    // At 0.1 seconds a frame, 0.5 seconds means alive after four frames and gone after the fifth.
    // A time of 0 still needs one frame, so the object outlives the call to startTimer.
    for (const Case& c : {Case{0, 1}, {0.5f, 5}, {4, 40}}) {
        TestWorld world(0.1f);
        platform::GameObject& car = world.scene().CreateObject("crash car");
        platform::Ref<platform::GameObject> handle(car);
        car.AddComponent<game::DestroyTimer>().startTimer(c.seconds);
        world.Step(c.framesAlive - 1);
        EXPECT_TRUE(handle) << c.seconds;
        world.Step();
        EXPECT_FALSE(handle) << c.seconds;
    }
}

TEST(DestroyTimer, EndsQuietlyWhenTheObjectGoesFirst) {
    TestWorld world(0.1f);
    platform::GameObject& car = world.scene().CreateObject("crash car");
    car.AddComponent<game::DestroyTimer>().startTimer(1);
    platform::Destroy(car);
    // Two seconds pass, so the 1 second timer would run out well after its object has gone.
    world.Step(20);
    EXPECT_EQ(world.scene().Find("crash car"), nullptr);
}

}  // namespace
