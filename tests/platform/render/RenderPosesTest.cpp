/*
 * Checks that a body moved in physics steps is drawn smoothly between them while game code keeps
 * reading its real position. A StepWalker moves the body, RenderPoses works out the drawn pose,
 * and SceneBatcher collects the child mesh with it, so the tests measure what would reach the
 * screen. Each test makes a TestWorld with its own frame time, calls Build, runs it for a while
 * and then compares Drawn with the transform.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/RenderPoses.hpp"
#include "platform/render/SceneBatcher.hpp"
#include "support/TestWorld.hpp"

namespace {

using namespace platform;

// Walks its object along +z by position writes at every physics step, as the player does.
class StepWalker : public Component {
public:
    float perStep = 0.08f;
    void OnFixedUpdate() override {
        transform().SetPosition(transform().position() + glm::vec3(0, 0, perStep));
    }
};

// A weightless body walked by StepWalker, drawn by a mesh on a child; drawn z read through the
// batcher as the renderer collects it.
class RenderPosesTest : public ::testing::Test {
protected:
    void Build(testing_support::TestWorld& world) {
        Scene& scene = world.scene();
        // Obtained before the body is created and before the world takes a step.
        RenderPoses::Of(scene);
        body = &scene.CreateObject("walker");
        body->transform().SetPosition(glm::vec3(0, 1, 10));
        body->AddComponent<Rigidbody>().SetUseGravity(false);
        walker = &body->AddComponent<StepWalker>();
        GameObject& look = scene.CreateObject("look", body);
        // The body stands at height 1 and its mesh 1 below, so a drawn position is compared with
        // the body's position plus (0, -1, 0).
        look.transform().SetLocalPosition(glm::vec3(0, -1, 0));
        look.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}),
                                        std::make_shared<Material>("grey", glm::vec4(0.5f, 0.5f, 0.5f, 1)));
    }
    // The drawn position of the child mesh this frame.
    glm::vec3 Drawn(Scene& scene) {
        // Prepare has to come before Collect, which takes its matrices from these poses. Call this
        // once per frame, after the world has stepped.
        RenderPoses& poses = RenderPoses::Of(scene);
        poses.Prepare();
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 5, -10), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
        const Frustum eye(glm::perspective(glm::radians(90.0f), 1.0f, 0.3f, 200.0f) * view);
        batcher.Collect(RenderList::Of(scene), eye, eye, glm::vec3(0, 5, -10), &poses);
        for (const DrawBatch* b : batcher.batches())
            if (!b->visible.empty()) return glm::vec3(b->visible.front()[3]);
        ADD_FAILURE() << "nothing drawn";
        return glm::vec3(0);
    }

    // Both pointers belong to the world last given to Build and dangle once that world or the body
    // is gone.
    GameObject* body = nullptr;
    StepWalker* walker = nullptr;
    SceneBatcher batcher;
};

TEST_F(RenderPosesTest, MotionIsDrawnSmoothlyAtEveryFrameRate) {
    for (float fps : {30.0f, 50.0f, 60.0f, 90.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        testing_support::TestWorld world(1.0f / fps);
        Build(world);
        world.Run(0.5);
        float last = Drawn(world.scene()).z;
        // Physics runs 50 steps a second, so the walker covers 4 units a second: at 120 frames a
        // second that is 0.08 * 50 / 120 = 0.033 a frame, though the real position moves only in
        // jumps of 0.08.
        const float frameMove = walker->perStep * 50 / fps;
        for (int frame = 0; frame < 120; ++frame) {
            world.Step();
            const glm::vec3 drawn = Drawn(world.scene());
            const glm::vec3 real = body->transform().position() + glm::vec3(0, -1, 0);
            // Even steps of drawn motion, never ahead of the real pose and at most one step behind.
            EXPECT_NEAR(drawn.z - last, frameMove, 1e-3f) << "frame " << frame;
            EXPECT_LE(drawn.z, real.z + 1e-4f);
            EXPECT_GE(drawn.z, real.z - walker->perStep - 1e-4f);
            last = drawn.z;
        }
    }
}

TEST_F(RenderPosesTest, GameCodeReadsTheRealPose) {
    testing_support::TestWorld world(1.0f / 120);
    Build(world);
    world.Run(0.5);
    // 61 frames of 1/120 s make about 0.508 s, which is off the 0.02 s grid of physics steps, so
    // drawn and real positions differ.
    world.Step();  // half way between two steps
    const glm::vec3 before = body->transform().position();
    const glm::vec3 drawn = Drawn(world.scene());
    // Compared exactly: drawing must not write the smoothed position into the transform, or
    // physics and game code would build on it.
    EXPECT_EQ(body->transform().position(), before);
    EXPECT_LT(drawn.z, before.z - 1e-3f);
    EXPECT_NEAR(RenderPoses::Of(world.scene()).DrawnPosition(*body).z, drawn.z, 1e-5f);
}

TEST_F(RenderPosesTest, AJumpIsDrawnAtOnceWhereverGameCodeMakesIt) {
    // A move of 0.08 within a step is smoothed in the tests above, but one of 30 must not be. A
    // write between steps has to show at once even when it is as small as 0.5.
    struct Case {
        const char* name;
        bool inStep;  // moved in the physics step, or between frames
        float by;
    } cases[] = {
        {"put elsewhere between steps", false, 0.5f},
        {"teleported during a step", true, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world(1.0f / 120);
        Build(world);
        world.Run(0.5);
        if (c.inStep) {
            walker->perStep = c.by;
            // A step takes 0.02 s and a frame 0.0083 s, so several frames may pass before the
            // walker jumps. Waiting for the counter to change makes it jump once, and perStep is
            // then cleared to hold it still.
            const long steps = world.scene().physicsStepCount();
            while (world.scene().physicsStepCount() == steps) world.Step();
            walker->perStep = 0;
        } else {
            walker->perStep = 0;
            // Four frames span at least one physics step without motion, so the drawn pose has
            // caught up before the body is moved.
            world.Step(4);
            body->transform().SetPosition(body->transform().position() + glm::vec3(0, 0, c.by));
        }
        const float real = body->transform().position().z;
        EXPECT_FLOAT_EQ(Drawn(world.scene()).z, real) << "no slide from the old place";
        // Six frames last 0.05 s and span physics steps, which would show a slide that starts
        // late.
        for (int frame = 0; frame < 6; ++frame) {
            world.Step();
            EXPECT_FLOAT_EQ(Drawn(world.scene()).z, real) << "frame " << frame;
        }
    }
}

TEST_F(RenderPosesTest, ABodyGoneOrReplacedLeavesNoPoseBehind) {
    testing_support::TestWorld world(1.0f / 120);
    Build(world);
    world.Run(0.5);
    world.scene().Destroy(*body);
    // Gives the world time to remove the body before Build points body and walker at a new one.
    world.Step(3);
    // A new walker, possibly in the old one's memory, starts from where it is put.
    Build(world);
    body->transform().SetPosition(glm::vec3(0, 1, 50));
    world.Step();
    const float drawn = Drawn(world.scene()).z;
    // The old walker had reached about z = 12, so a pose left over from it would pull the result
    // far below 50. The upper limit allows for one step of 0.08, which may or may not fall in this
    // frame.
    EXPECT_GE(drawn, 50.0f - 1e-4f);
    EXPECT_LE(drawn, 50.0f + walker->perStep + 1e-4f);
}

}  // namespace
