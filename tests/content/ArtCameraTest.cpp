#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/ArtCameraFollow.hpp"
#include "content/ArtCharacter.hpp"
#include "content/PlayerRig.hpp"
#include "platform/core/ReducedMotion.hpp"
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

    // The hit, then how often the camera turns back along x in the next 0.45 s.
    int TurnsAfterAHit() {
        rig_->SetTrigger("Death");
        int turns = 0;
        float last = 0, lastX = Eye().x;
        const double end = platform::Time::time() + 0.45;
        while (platform::Time::time() < end) {
            world_.Step();
            const float move = Eye().x - lastX;
            turns += (move > 0) != (last > 0) && std::abs(move) > 1e-4f;
            last = move;
            lastX = Eye().x;
        }
        return turns;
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
    // Travelling, the camera covers at most about 0.4 units a frame and the hit's shake adds at
    // most 0.5; starting the new move from the old move's goal instead of from where it stands
    // would leap several units.
    EXPECT_LT(LargestStep(1.5), 1.0f);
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

// Degrees across and top to bottom that the camera shows on a screen of this shape.
glm::vec2 Angles(const platform::Camera& camera, float aspect) {
    const glm::mat4 p = camera.projectionMatrix(aspect);
    return glm::degrees(glm::vec2(2 * std::atan(1 / p[0][0]), 2 * std::atan(1 / p[1][1])));
}

TEST_F(ArtCameraTest, WhilePlayingEveryPhoneSeesAsFarToTheSides) {
    rig_->SetTrigger("Playing");
    world_.Run(2);
    struct Shape {
        const char* name;
        float aspect;
    } phones[] = {{"9:16", 9 / 16.0f}, {"9:19.5", 9 / 19.5f}, {"9:21", 9 / 21.0f}};
    const ArtCameraShot playing = ArtCameraShot::For("Playing");
    float lastTall = 0;
    for (const Shape& phone : phones) {
        SCOPED_TRACE(phone.name);
        const glm::vec2 seen = Angles(*camera_, phone.aspect);
        EXPECT_NEAR(seen.x, playing.across, 0.01f);
        EXPECT_GT(seen.y, lastTall) << "a taller phone sees more above and below";
        lastTall = seen.y;
        ::testing::Test::RecordProperty(std::string("across_") + phone.name, std::to_string(seen.x));
    }
    // Landscape keeps the shot's height and sees wider still.
    const glm::vec2 wide = Angles(*camera_, 16 / 9.0f);
    EXPECT_NEAR(wide.y, playing.fieldOfView, 0.01f);
    EXPECT_GT(wide.x, playing.across);
}

// The road just ahead shows over the player's head: the line from the eye past the top of the
// head meets the road close in front of the feet.
TEST_F(ArtCameraTest, WhilePlayingTheBodyHidesNoMoreThanAStrideOfTheRoadAhead) {
    const ArtCameraShot playing = ArtCameraShot::For("Playing");
    const glm::vec3 feet(0, 0, 0), eye = glm::vec3(0, 1, 0) + playing.offset;
    const glm::vec3 head(0, content::ArtCharacter::kHeight, 0);
    const float t = eye.y / (eye.y - head.y);  // along eye -> head, where y reaches 0
    const glm::vec3 ground = eye + (head - eye) * t;
    EXPECT_LT(ground.z - feet.z, 1.6f);
    EXPECT_GT(ground.z - feet.z, 0);
}

// Portrait phones widen the view upwards and downwards; landscape keeps the shot's height, so the
// aim must leave room for the whole player there too.
TEST(ArtCameraShotTest, WhilePlayingThePlayerIsWhollyOnEveryScreenShape) {
    const ArtCameraShot playing = ArtCameraShot::For("Playing");
    platform::Camera camera;
    camera.fieldOfView = playing.fieldOfView;
    camera.horizontalFieldOfView = playing.across;
    const glm::vec3 centre(0, 1, 0), eye = centre + playing.offset;
    const glm::mat4 view = glm::lookAt(eye, centre + playing.lookAt, glm::vec3(0, 1, 0));
    for (float aspect : {9 / 16.0f, 9 / 19.5f, 9 / 21.0f, 16 / 9.0f, 4 / 3.0f}) {
        SCOPED_TRACE(aspect);
        for (float y : {0.0f, content::ArtCharacter::kHeight}) {
            const glm::vec4 clip = camera.projectionMatrix(aspect) * view * glm::vec4(0, y, 0, 1);
            EXPECT_GT(clip.w, 0);
            EXPECT_GT(clip.y / clip.w, -0.95f) << "below the bottom at height " << y;
            EXPECT_LT(clip.y / clip.w, 0.95f) << "above the top at height " << y;
        }
    }
}

// The hit jolts the camera: it wobbles side to side for a moment, then settles on the shot.
TEST_F(ArtCameraTest, AHitShakesTheCameraBrieflyAndItSettles) {
    rig_->SetTrigger("Playing");
    world_.Run(2);
    EXPECT_GE(TurnsAfterAHit(), 6) << "a steady move to the side would never turn back";
    world_.Run(1.5);
    EXPECT_LT(glm::length(Eye() - Expected("Death")), 1e-3f);
}

// With less motion asked for, the hit moves the camera to its shot and no more.
TEST_F(ArtCameraTest, WhileMotionIsReducedAHitDoesNotShakeTheCamera) {
    platform::ReducedMotion::Of(world_.scene()).SetSystemAsks(true);
    rig_->SetTrigger("Playing");
    world_.Run(2);
    EXPECT_LE(TurnsAfterAHit(), 1) << "the blend to the shot may turn once; a shake turns many times";
}

TEST_F(ArtCameraTest, AGoneTargetLeavesTheCameraWhereItWas) {
    const vec3 before = Eye();
    world_.scene().Destroy(*player_);
    world_.Step(3);
    EXPECT_EQ(Eye(), before);
}

}  // namespace
