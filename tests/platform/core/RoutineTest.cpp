/*
 * Steps a small world by fixed frames to check when a waiting routine resumes and what ends it
 * early. Runner's routines leave their marks in its vectors or in a counter owned by the test, and
 * the tests read those after stepping. A routine runs up to its first wait inside StartRoutine,
 * later parts run during world steps, and liveCount() at zero shows that an ended routine is no
 * longer held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::EndOfFrame;
using platform::GameObject;
using platform::Routine;
using platform::Time;
using platform::Wait;

// Runs routines that note the frame and time of each step.
class Runner : public platform::Component {
public:
    std::vector<long> frames;
    std::vector<std::string> steps;

    // Adds one entry at the start and one on resuming, so the second entry is the frame in which
    // the wait ended.
    Routine WaitOnce(double seconds) {
        frames.push_back(Time::frameCount());
        co_await Wait(seconds);
        frames.push_back(Time::frameCount());
    }
    // The Wait(0) ends in the next frame and EndOfFrame later in that same frame, so a single step
    // adds both "second" and "third".
    Routine Steps() {
        steps.push_back("first");
        co_await Wait(0);
        steps.push_back("second");
        co_await EndOfFrame();
        steps.push_back("third");
    }
    // The counter lives outside the component, so a test can still read it after the Runner is
    // destroyed. It must outlive every step of the routine.
    Routine Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await Wait(0.5);
        }
    }
    Routine DestroySelfThenWait() {
        steps.push_back("before");
        platform::Destroy(gameObject());
        co_await Wait(0);
        steps.push_back("after");  // still runs: the object goes only at the end of the frame
    }
    // Disabling the object does not cut off the running step; the routine ends at its next wait,
    // so the last line is not reached.
    Routine DisableSelf() {
        gameObject().SetActive(false);
        steps.push_back("still running until its next wait");
        co_await Wait(0);
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are built in this order, and each initializer uses the one before it.
    testing_support::TestWorld world{0.02f};
    GameObject& object = world.scene().CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    runner.StartRoutine(runner.Steps());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"first"}));
    world.Step();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(RoutineWaits, ResumeAtTheFirstFrameThatReachesTheWait) {
    struct Case {
        float dt;
        double seconds;
        long startFrame;   // frames stepped before the routine starts
        // 0.5 s at 0.02 s a frame takes 25 frames, so a start at frame 10 resumes at 35. As a
        // float, 0.02 is slightly too small and 25 exact steps fall just short of 0.5, yet frame
        // 25 is still expected.
        long resumeFrame;  // Time::frameCount() when it resumes
    };
    const std::vector<Case> cases = {
        {0.02f, 0.0, 0, 1},  // Wait(0): the next frame
        {0.02f, 0.0, 5, 6},       {0.02f, 0.02, 0, 1},       {0.02f, 0.5, 0, 25}, {0.02f, 0.5, 10, 35},
        {0.02f, 0.03, 0, 2},  // 0.04 is the first frame time at or past 0.03
        {1.0f / 60, 2.0, 0, 120}, {1.0f / 60, 5.0, 60, 360}, {0.1f, 0.7, 0, 7},   {0.3f, 0.5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dt " << c.dt << " wait " << c.seconds << " from frame " << c.startFrame);
        testing_support::TestWorld world(c.dt);
        auto& runner = world.scene().CreateObject("r").AddComponent<Runner>();
        world.Step(static_cast<int>(c.startFrame));
        runner.StartRoutine(runner.WaitOnce(c.seconds));
        // The three extra frames let a late resume show its wrong frame number instead of just a
        // missing entry.
        world.Step(static_cast<int>(c.resumeFrame - c.startFrame) + 3);
        ASSERT_EQ(runner.frames.size(), 2u);
        EXPECT_EQ(runner.frames[0], c.startFrame);
        EXPECT_EQ(runner.frames[1], c.resumeFrame);
    }
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotRun) {
    object.SetActive(false);
    // Not even the first step runs, and the id that comes back names no running routine.
    const auto id = runner.StartRoutine(runner.Steps());
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_FALSE(world.scene().routines().IsRunning(id));
    EXPECT_EQ(world.scene().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheObjectEndsItsRoutines) {
    int counter = 0;
    runner.StartRoutine(runner.Forever(&counter));
    world.Run(1.01);
    // Steps at 0, 0.5 and 1.0 s; the extra 0.01 s keeps the last one clear of rounding.
    EXPECT_EQ(counter, 3);
    object.SetActive(false);
    // Switching the object back on does not revive the routines that ended when it was switched
    // off.
    object.SetActive(true);
    world.Run(2);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(world.scene().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    int counter = 0;
    runner.StartRoutine(runner.Forever(&counter));
    // Only the component is disabled here, and the count still reaches 3 because routines depend
    // on the object being active.
    runner.SetEnabled(false);
    world.Run(1.01);
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    // Taken before the steps, because object and runner are plain references that dangle once the
    // object is gone.
    platform::Ref<GameObject> ref(object);
    runner.StartRoutine(runner.DestroySelfThenWait());
    EXPECT_TRUE(ref);
    world.Step(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.scene().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayDisableItsOwnObject) {
    runner.StartRoutine(runner.DisableSelf());
    world.Step(3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"still running until its next wait"}));
    EXPECT_EQ(world.scene().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DestroyingAParentEndsAChildsWaitingRoutine) {
    GameObject& child = world.scene().CreateObject("child", &object);
    auto& childRunner = child.AddComponent<Runner>();
    int counter = 0;
    childRunner.StartRoutine(childRunner.Forever(&counter));
    world.Step();
    platform::Destroy(object);
    world.Run(2);
    // Only the step made inside StartRoutine counts; the wait was still pending when the parent
    // took the child with it.
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(world.scene().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    int a = 0, b = 0;
    const auto first = runner.StartRoutine(runner.Forever(&a));
    runner.StartRoutine(runner.Forever(&b));
    runner.StopRoutine(first);
    runner.StopRoutine(first);  // stale: harmless
    world.Run(1.01);
    // The stopped routine keeps its first step, while the other goes on to steps at 0.5 and 1.0 s.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

class Chain : public platform::Component {
public:
    std::vector<std::string> log;
    Routine Outer() {
        log.emplace_back("outer starts");
        // Inner runs to its first wait before this call returns, so its first entry lands between
        // the two of Outer. Its 0.05 s wait then ends before Outer's 0.1 s.
        StartRoutine(Inner());
        log.emplace_back("outer goes on");
        co_await Wait(0.1);
        log.emplace_back("outer ends");
    }
    Routine Inner() {
        log.emplace_back("inner first step");
        co_await Wait(0.05);
        log.emplace_back("inner ends");
    }
};

TEST_F(RoutineTest, RoutinesMayStartOthers) {
    auto& chain = object.AddComponent<Chain>();
    chain.StartRoutine(chain.Outer());
    world.Run(0.2);
    EXPECT_EQ(chain.log, (std::vector<std::string>{"outer starts", "inner first step", "outer goes on",
                                                   "inner ends", "outer ends"}));
}

}  // namespace
