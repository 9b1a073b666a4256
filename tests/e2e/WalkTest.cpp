#include <gtest/gtest.h>

#include "e2e/GameRun.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/widgets/Slider.hpp"
#include "player/PlayerController.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using game::PlayerState;

// Frames and physics steps do not line up: a second of frames holds 50 steps, give or take one.
constexpr float kStep = 4 * 0.02f + 1e-3f;

float Z() { return game::PlayerController::_instance->transform().position().z; }
bool Walking() { return game::PlayerController::_instance->anim->GetBool("walk"); }

TEST(Walking, OnlyWhileHeldInAliveAndSecondLife) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();

    // In the menu the player stands, held or not.
    run.Hold();
    run.Run(1);
    EXPECT_FLOAT_EQ(Z(), 0);
    EXPECT_FALSE(Walking());
    run.Release();

    run.StartLevel();
    ASSERT_EQ(GameRun::playerState(), PlayerState::alive);
    run.Hold();
    run.Step();  // the frame that sees the finger; walking starts with the next physics step
    const float start = Z();
    run.Run(1);
    EXPECT_NEAR(Z() - start, 4, kStep);  // speed 4, no acceleration
    EXPECT_TRUE(Walking());
    EXPECT_FLOAT_EQ(game::UIManager::_instance->progress_slider->value(), Z());

    // Lifted: the frame in progress still finishes its step, then nothing moves.
    run.Release();
    run.Step();
    const float stopped = Z();
    run.Run(1);
    EXPECT_FLOAT_EQ(Z(), stopped);
    EXPECT_FALSE(Walking());

    // Held again: the same speed at once.
    run.Hold();
    run.Step();
    const float again = Z();
    run.Run(0.5);
    EXPECT_NEAR(Z() - again, 2, kStep);
    run.Release();
    run.Step();

    // Hit: held or not, it does not move any more.
    platform::GameObject& enemy = run.PutEnemyAhead();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    platform::Destroy(enemy);
    run.Run(0.5);  // the death reaction makes the body kinematic
    const float hit = Z();
    run.Hold();
    run.Run(1);
    EXPECT_FLOAT_EQ(Z(), hit);
    EXPECT_FALSE(Walking());
    run.Release();

    // Revived: walking again.
    ASSERT_TRUE(run.RunUntil([&] { return run.LoggedAt("7", 0) >= 0; }, 3));
    ASSERT_TRUE(run.Tap("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::secondLife; }, 4));
    run.Hold();
    run.Step();
    const float revived = Z();
    run.Run(0.25);  // the finish of level 1 is not far
    EXPECT_NEAR(Z() - revived, 1, kStep);
}

}  // namespace
