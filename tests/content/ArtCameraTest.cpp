#include <gtest/gtest.h>

#include "content/ArtCameraFollow.hpp"
#include "content/PlayerRig.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestWorld.hpp"

namespace {

using content::ArtCameraShot;
using glm::vec3;

// A player standing at z = 10, the camera rig's animator and the camera following both.
class ArtCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& scene = world_.scene();
        player_ = &scene.CreateObject("Player");
        player_->transform().SetPosition(vec3(0, 1, 10));
        rig_ = &scene.CreateObject("CameraRig")
                    .AddComponent<platform::Animator>(content::PlayerRig::CameraController());
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        camera_ = &eye.AddComponent<platform::Camera>();
        follow_ = &eye.AddComponent<content::ArtCameraFollow>();
        follow_->rig = rig_;
        follow_->target = player_;
        eye_ = &eye;
        world_.Step();
    }

    vec3 Eye() const { return eye_->transform().position(); }
    vec3 Expected(const char* state) const {
        return player_->transform().position() + ArtCameraShot::For(state).offset;
    }

    // The farthest the camera moves in one frame over `seconds`.
    float LargestStep(double seconds) {
        float largest = 0;
        vec3 last = Eye();
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() < end) {
            world_.Step();
            largest = std::max(largest, glm::length(Eye() - last));
            last = Eye();
        }
        return largest;
    }

    testing_support::TestWorld world_;
    platform::GameObject* player_ = nullptr;
    platform::GameObject* eye_ = nullptr;
    platform::Animator* rig_ = nullptr;
    platform::Camera* camera_ = nullptr;
    content::ArtCameraFollow* follow_ = nullptr;
};

TEST_F(ArtCameraTest, StandsAtTheStatesShotLookingAtItsPoint) {
    EXPECT_LT(glm::length(Eye() - Expected("Menu")), 1e-3f);
    const ArtCameraShot menu = ArtCameraShot::For("Menu");
    const vec3 toLook = glm::normalize(menu.lookAt - menu.offset);
    EXPECT_GT(glm::dot(eye_->transform().forward(), toLook), 0.9999f);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, menu.fieldOfView);
}

TEST_F(ArtCameraTest, BlendsToTheNextShotAndFollowsThePlayer) {
    rig_->SetTrigger("Playing");
    world_.Run(0.3);
    const float halfWay = glm::length(Eye() - Expected("Playing"));
    EXPECT_GT(halfWay, 0.1f) << "no cut: the camera travels";
    world_.Run(1.5);
    EXPECT_LT(glm::length(Eye() - Expected("Playing")), 1e-3f);
    player_->transform().SetPosition(vec3(0, 1, 25));
    world_.Step();
    EXPECT_LT(glm::length(Eye() - Expected("Playing")), 1e-3f);
}

TEST_F(ArtCameraTest, AnInterruptedMoveTurnsWithoutAJump) {
    rig_->SetTrigger("Playing");
    world_.Run(0.35);
    rig_->SetTrigger("Death");
    // Travelling, the camera covers at most about 0.4 units a frame; starting the new move
    // from the old move's goal instead of from where it stands would leap several units.
    EXPECT_LT(LargestStep(1.5), 0.6f);
    EXPECT_LT(glm::length(Eye() - Expected("Death")), 1e-3f);
}

TEST_F(ArtCameraTest, ATriggerForTheShotAlreadyShownLeavesTheCameraStill) {
    rig_->SetTrigger("Playing");
    world_.Run(2);
    const vec3 settled = Eye();
    rig_->SetTrigger("Playing");
    EXPECT_LT(LargestStep(2), 1e-4f);
    EXPECT_LT(glm::length(Eye() - settled), 1e-4f);
}

TEST_F(ArtCameraTest, TheShopShotComesAndGoesWithTheAvatarFlag) {
    rig_->SetBool("Avatar", true);
    world_.Run(1.5);
    EXPECT_LT(glm::length(Eye() - Expected("Avatar")), 1e-3f);
    rig_->SetBool("Avatar", false);
    world_.Run(1.5);
    EXPECT_LT(glm::length(Eye() - Expected("Menu")), 1e-3f);
}

TEST_F(ArtCameraTest, AGoneTargetLeavesTheCameraWhereItWas) {
    const vec3 before = Eye();
    world_.scene().Destroy(*player_);
    world_.Step(3);
    EXPECT_EQ(Eye(), before);
}

}  // namespace
