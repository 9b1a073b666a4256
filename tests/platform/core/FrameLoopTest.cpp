/*
 * Checks the frame loop from outside: how many physics steps a frame runs, in what order its
 * phases come, and the game time that log lines carry. The tests drive a TestWorld with a chosen
 * frame time and compare counts, recorded phase names or formatted lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestWorld.hpp"

namespace {

TEST(FrameLoopTest, PhysicsStepsFollowTheAccumulator) {
    struct Case {
        float dt;
        int frames;
        std::vector<int> stepsPerFrame;
    };
    // A physics step is 0.02 s and the remainder is kept for the next frame. With 0.03 the first
    // frame runs one step and keeps 0.01, so the second has 0.04 and runs two. A frame of 1 s
    // would be due 50 steps but runs 16, and the next frame does not make up for the rest.
    const std::vector<Case> cases = {
        {0.02f, 3, {1, 1, 1}},    {0.01f, 4, {0, 1, 0, 1}},
        {0.03f, 4, {1, 2, 1, 2}}, {1.0f / 60, 6, {0, 1, 1, 1, 1, 1}},
        {0.05f, 4, {2, 3, 2, 3}}, {1.0f, 2, {16, 16}},  // capped: a long frame does not snowball
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        testing_support::TestWorld world(c.dt);
        std::vector<int> steps;
        for (int i = 0; i < c.frames; ++i) {
            world.Step();
            steps.push_back(world.scene().physicsStepsLastFrame());
        }
        EXPECT_EQ(steps, c.stepsPerFrame);
    }
}

// Rounding in the summed frame times must not lose or add a step over the whole second.
TEST(FrameLoopTest, OneSecondAtSixtyFramesIsFiftyPhysicsSteps) {
    testing_support::TestWorld world(1.0f / 60);
    world.Step(60);
    EXPECT_EQ(world.scene().physicsStepCount(), 50);
}

std::vector<std::string> order;

class Phases : public platform::Component {
public:
    void OnStart() override { order.push_back("start"); }
    void OnFixedUpdate() override { order.push_back("fixed"); }
    void OnUpdate() override { order.push_back("update"); }
    // Never finishes by itself. It records nothing before its first wait, so starting it outside a
    // frame leaves no trace in `order`.
    platform::Routine Loop() {
        for (;;) {
            co_await platform::Wait(0);
            order.push_back("routine");
            co_await platform::EndOfFrame();
            order.push_back("end of frame");
        }
    }
    void OnDestroy() override { order.push_back("destroy"); }
};

TEST(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    // A frame as long as one physics step gives exactly one "fixed" per frame.
    testing_support::TestWorld world(0.02f);
    order.clear();
    auto& object = world.scene().CreateObject("phases");
    auto& phases = object.AddComponent<Phases>();
    phases.StartRoutine(phases.Loop());
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "fixed", "update", "routine", "end of frame"}));
    order.clear();
    // Asked for before the step, yet the object still lives through the whole frame and goes at
    // its very end.
    platform::Destroy(object);
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "update", "routine", "end of frame", "destroy"}));
}

TEST(LogTest, LinesCarryGameTimeAndLevel) {
    testing_support::TestWorld world(0.5f);
    // 14 frames of 0.5 s bring the game time to 7.000.
    world.Step(14);
    platform::Log::Info("10");
    platform::Log::Warning("The ad did not finish due to an error.");
    const auto& entries = platform::Log::Captured();
    // Holds only if neither creating nor stepping the world has logged a line.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(platform::Log::Format(entries[0]), "7.000 INFO 10");
    EXPECT_EQ(platform::Log::Format(entries[1]), "7.000 WARN The ad did not finish due to an error.");
    EXPECT_EQ(platform::Log::Format({1.2345, platform::LogLevel::Exception, "x"}), "1.234 EXCEPTION x");
}

}  // namespace
