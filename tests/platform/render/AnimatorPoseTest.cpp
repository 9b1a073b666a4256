/*
 * Checks that a skinned mesh takes its pose from the animator's current state and blends while a
 * transition runs. The fixture joins the two through a pose hook: the scene's ticks advance the
 * animator, and EvaluatePose then gives the bones for that moment. Bone 1 serves as the arm, and
 * its angle shows how far the blend has come. A separate test calls Blend directly with two
 * rotations.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/AnimatorPose.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace {

using namespace platform;

// The angle bone 1 is turned about x, in degrees.
float ArmAngle(const Pose& pose) {
    // The w of 0 leaves out any translation of the bone, so just its turn counts. An unturned bone
    // gives 0 and a quarter turn takes y to z, which gives 90.
    const glm::vec3 up = glm::vec3(pose.bones[1] * glm::vec4(0, 1, 0, 0));
    return glm::degrees(std::atan2(up.z, up.y));
}

class AnimatorPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddBool("walk").AddState("idle").AddState("walk");
        // The blend takes 0.5 seconds, which is ten of the 0.05 second ticks in Frames.
        controller->AddTransition("idle", "walk", {AnimatorCondition::If("walk")}, 0.5f);
        GameObject& player = scene.CreateObject("player");
        animator = &player.AddComponent<Animator>(controller);
        renderer = &player.AddComponent<SkinnedMeshRenderer>(MeshBuilder::Box({1, 1, 1}),
                                                             std::make_shared<Material>());
        auto clips = std::make_shared<AnimatorPose>();
        // Clips are matched to states by name. This one ignores the time, so the angle changes
        // only through the blend.
        clips->SetClip("walk", [](float, Pose& pose) {
            pose.bones[1] = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0));
        });
        renderer->SetPoseHook(AnimatorPose::Hook(animator, clips));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(0.05f);
    }
    Scene scene;
    // Both pointers are borrowed from the player and hold only as long as it lives in the scene.
    Animator* animator = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(AnimatorPoseTest, FollowsTheStateAndBlendsThroughTheTransition) {
    Frames(2);
    EXPECT_NEAR(ArmAngle(renderer->EvaluatePose()), 0, 1e-3) << "idle has no clip: rest pose";
    animator->SetBool("walk", true);
    Frames(1);  // the transition fires
    ASSERT_EQ(animator->currentState(), "walk");
    const float start = ArmAngle(renderer->EvaluatePose());
    Frames(5);  // half of the blend
    const float half = ArmAngle(renderer->EvaluatePose());
    // 15 ticks, or 0.75 seconds, after the transition fired, so the blend is over.
    Frames(10);
    const float settled = ArmAngle(renderer->EvaluatePose());
    // One tick is a tenth of the blend, about 9 degrees if it runs evenly.
    EXPECT_LT(start, 20.0f);
    EXPECT_GT(half, start);
    EXPECT_LT(half, settled);
    EXPECT_NEAR(settled, 90.0f, 1e-2);
}

TEST_F(AnimatorPoseTest, DestroyedAnimatorLeavesTheRestPose) {
    animator->SetBool("walk", true);
    Frames(20);
    ASSERT_NEAR(ArmAngle(renderer->EvaluatePose()), 90.0f, 1e-2);
    GameObject& other = scene.CreateObject("other");
    auto& skinned =
        other.AddComponent<SkinnedMeshRenderer>(MeshBuilder::Box({1, 1, 1}), std::make_shared<Material>());
    GameObject& rig = scene.CreateObject("rig");
    auto& gone = rig.AddComponent<Animator>();
    // The renderer sits on another object than the animator, so the hook outlives the pointer it
    // was given and must not read through it once the rig is gone.
    skinned.SetPoseHook(AnimatorPose::Hook(&gone, std::make_shared<AnimatorPose>()));
    scene.Destroy(rig);
    Frames(1);
    EXPECT_EQ(skinned.EvaluatePose().bones[1], glm::mat4(1.0f));
}

// As quaternions the two turns have a negative dot product, cos 170 degrees, so one must change
// sign or the blend runs the long way through 0, where forward.z would be 1.
TEST(AnimatorPoseBlendTest, TakesTheShorterArc) {
    Pose a, b, out;
    a.bones[0] = glm::rotate(glm::mat4(1), glm::radians(170.0f), glm::vec3(0, 1, 0));
    b.bones[0] = glm::rotate(glm::mat4(1), glm::radians(-170.0f), glm::vec3(0, 1, 0));
    AnimatorPose::Blend(a, b, 0.5f, out);
    const glm::vec3 forward = glm::vec3(out.bones[0] * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(forward.z, -1.0f, 1e-3) << "halfway between 170 and -170 degrees is 180, not 0";
}

}  // namespace
