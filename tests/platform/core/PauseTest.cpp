#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSystem.hpp"
#include "platform/core/Time.hpp"
#include "support/TestWorld.hpp"

namespace {

using Trace = std::vector<std::string>;

std::string At(const char* what) { return std::string(what) + "@" + std::to_string(platform::Time::time()); }

// Records every hook and routine step with the game time it ran at.
class Clockwork : public platform::Component {
public:
    explicit Clockwork(Trace& trace) : trace_(trace) {}
    void OnStart() override { trace_.push_back(At("start")); }
    void OnFixedUpdate() override { trace_.push_back(At("fixed")); }
    // With the step: an update that ran on a zero step would not move the game on.
    void OnUpdate() override {
        trace_.push_back(At("update") + " +" + std::to_string(platform::Time::deltaTime()));
    }
    void OnDestroy() override { trace_.push_back(At("destroy")); }
    platform::Routine Ticks() {
        for (;;) {
            co_await platform::Wait(0.25);
            trace_.push_back(At("quarter"));
            co_await platform::EndOfFrame();
            trace_.push_back(At("end of frame"));
        }
    }

private:
    Trace& trace_;
};

// An engine system: pauses or resumes from the input phase on request, as a tap would.
class Phases : public platform::SceneSystem {
public:
    static constexpr platform::SystemSlot kSlot = platform::SystemSlot::kPlayers;
    Phases(platform::Scene& scene, Trace& trace) : scene_(scene), trace_(trace) {}
    void FixedStep(float) override { trace_.push_back("system fixed"); }
    void SampleInput() override {
        trace_.push_back("input");
        if (request_ >= 0) scene_.SetPaused(request_ == 1);
        request_ = -1;
    }
    void Render() override { trace_.push_back("render"); }
    void RequestPause(bool paused) { request_ = paused ? 1 : 0; }

private:
    platform::Scene& scene_;
    Trace& trace_;
    int request_ = -1;
};

TEST(PauseTest, WhilePausedOnlyInputDrawingAndDestructionRunOnAClockThatStandsStill) {
    Trace trace;
    testing_support::TestWorld world(0.02f);
    auto& phases = world.scene().AddSystem<Phases>(world.scene(), trace);
    auto& object = world.scene().CreateObject("clockwork");
    auto& clockwork = object.AddComponent<Clockwork>(trace);
    clockwork.StartRoutine(clockwork.Ticks());
    world.Step(5);
    phases.RequestPause(true);
    world.Step();  // the frame of the tap runs to its end
    EXPECT_EQ(trace.back(), "render") << "the frame in which pause was asked for still ends as it began";
    const double time = platform::Time::time(), unscaled = platform::Time::unscaledTime();
    const long frames = platform::Time::frameCount(), steps = world.scene().physicsStepCount();
    trace.clear();

    world.Step(3);
    platform::Destroy(object);
    world.Step();
    EXPECT_EQ(trace, (Trace{"input", "render", "input", "render", "input", "render", "input", "render",
                            At("destroy")}));
    EXPECT_EQ(platform::Time::time(), time);
    EXPECT_EQ(platform::Time::deltaTime(), 0);
    EXPECT_NEAR(platform::Time::unscaledTime(), unscaled + 4 * 0.02, 1e-6);
    EXPECT_EQ(platform::Time::frameCount(), frames + 4);
    EXPECT_EQ(world.scene().physicsStepCount(), steps);
    EXPECT_TRUE(world.scene().paused());
}

// The same 1.5 s of game twice, once straight and once with a pause of 0.4 s in the middle:
// every hook and routine runs at the same game time, and the world steps the same.
TEST(PauseTest, AResumedGameCarriesOnFromTheFrameItStoodAt) {
    const auto play = [](int pauseAtFrame, int pausedFrames) {
        Trace trace, ignored;  // outlive the world: its objects are destroyed with it
        testing_support::TestWorld world(1.0f / 60);
        auto& phases = world.scene().AddSystem<Phases>(world.scene(), ignored);
        auto& clockwork = world.scene().CreateObject("clockwork").AddComponent<Clockwork>(trace);
        clockwork.StartRoutine(clockwork.Ticks());
        int gameFrames = 0, frame = 0;
        while (gameFrames < 90) {
            if (frame == pauseAtFrame) phases.RequestPause(true);
            if (frame == pauseAtFrame + pausedFrames) phases.RequestPause(false);
            const bool paused = world.scene().paused();
            world.Step();
            gameFrames += paused ? 0 : 1;
            ++frame;
        }
        return std::make_pair(trace, world.scene().physicsStepCount());
    };
    const auto straight = play(-100, 0);
    for (const int at : {0, 31, 45}) {
        SCOPED_TRACE(at);
        const auto paused = play(at, 24);
        EXPECT_EQ(paused.first, straight.first);
        EXPECT_EQ(paused.second, straight.second);
    }
}

}  // namespace

namespace {

// Lifts the pause from its update once asked to, as the pause menu does when the run ends.
class Lifter : public platform::Component {
public:
    bool lift = false;
    int updates = 0;
    void OnUpdate() override {
        ++updates;
        if (lift) scene().SetPaused(false);
    }
};

TEST(PauseTest, AStepWhilePausedRunsOneFrameAndLeavesThePauseAsThatFrameLeftIt) {
    testing_support::TestWorld world(0.02f);
    auto& lifter = world.scene().CreateObject("lifter").AddComponent<Lifter>();
    world.Step();
    world.scene().SetPaused(true);
    world.Step();
    const double time = platform::Time::time();
    const int updates = lifter.updates;
    world.scene().StepPaused(0.02f);
    EXPECT_NEAR(platform::Time::time(), time + 0.02, 1e-6);
    EXPECT_EQ(lifter.updates, updates + 1);
    EXPECT_TRUE(world.scene().paused()) << "paused again for the next frame";
    world.Step();
    EXPECT_EQ(lifter.updates, updates + 1);

    lifter.lift = true;
    world.scene().StepPaused(0.02f);
    EXPECT_FALSE(world.scene().paused()) << "the step's frame lifted the pause";
    world.Step();
    EXPECT_EQ(lifter.updates, updates + 3);
}

}  // namespace
