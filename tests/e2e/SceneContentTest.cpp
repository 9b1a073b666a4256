/*
 * Checks that parts of the scene act together with the state of the run: the camera's triggers,
 * the way the model faces and a moving crate. Animators keep a record of the calls made to them,
 * so the first test counts triggers instead of looking at a picture. Those counts add up over the
 * whole run, which is why each is checked at a fixed point of it.
 */
#include <gtest/gtest.h>

#include "content/Blocks.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "player/PlayerController.hpp"

namespace {

using e2e::GameRun;
using game::PlayerState;
using platform::AnimatorCall;

long CameraTriggers(const char* name) {
    return game::GameManager::_instance->CameraBlendStates->record().Count(AnimatorCall::Kind::SetTrigger,
                                                                           name);
}

// 90 degrees in the menu and 0 while running.
float ModelYaw() { return game::PlayerController::_instance->model->transform().eulerAngles().y; }

TEST(SceneContent, TheCameraAndTheModelFollowTheRun) {
    GameRun run(app::AdMode::none);
    run.Start();
    run.RunPastStartUp();
    EXPECT_EQ(CameraTriggers("Menu"), 0);  // the first menu finds the player already prepared
    EXPECT_NEAR(ModelYaw(), 90, 1e-3);

    run.StartLevel();
    EXPECT_EQ(CameraTriggers("Playing"), 1);
    EXPECT_NEAR(ModelYaw(), 0, 1e-3);

    platform::GameObject& enemy = run.PutEnemyAhead();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    platform::Destroy(enemy);
    EXPECT_EQ(CameraTriggers("Death"), 1);
    EXPECT_EQ(game::PlayerController::_instance->anim->record().Count(AnimatorCall::Kind::SetTrigger, "die"),
              1);

    // From the contact it takes 2 seconds to the 10, 4.5 more to the 1, 0.5 to the death and 0.7
    // to the menu: 7.7 in all, within the limit of 9.
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == game::GameState::menu; }, 9));
    // The first menu set no trigger, so this one comes from the return.
    EXPECT_EQ(CameraTriggers("Menu"), 1);
    EXPECT_NEAR(ModelYaw(), 90, 1e-3);
}

// The sliding crate of the plain blocks sweeps across the centre line: a player who waits there
// is hit within one period.
TEST(SceneContent, TheSlidingCrateHitsAPlayerInItsPath) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    run.session().scene().Instantiate(content::Blocks::Slider(), glm::vec3(0, 0, 100));
    // The block stands at z = 100, so the player waits 13 units into it on the centre line.
    // Nothing is held, so the crate has to come to the player.
    game::PlayerController::_instance->transform().SetPosition(glm::vec3(0, 1, 113));
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 5));
}

}  // namespace
