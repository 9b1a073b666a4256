/*
 * Plays runs in which an enemy hits the player and the revive button is tapped during the
 * countdown. A finished advert gives a second life in the same street with three seconds of
 * protection, while a skipped or failed one ends the run. HitInTheStreet brings a run to the
 * contact and returns its time; RunToNumber then waits for a number of the count, looking only at
 * log entries from that contact on. The tests read the outcome from the game's singletons, its
 * labels and the log, all in game time.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using game::GameState;
using game::PlayerState;

// One step at 60 frames a second, with a little added so that rounding does not fail a comparison
// that is exactly one frame off.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

// A run in its street, hit by an enemy: returns the time of the contact.
double HitInTheStreet(GameRun& run) {
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    run.Hold();
    run.Run(0.5);  // off the spawn point, a little way along
    run.Release();
    run.Step();
    game::PlayerController::_instance->transform().SetPosition(glm::vec3(1.5f, 1, 2));  // off the centre line
    run.Step();
    platform::GameObject& enemy = run.PutEnemyAhead();
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    // Taken away so that the same enemy is not standing there when the player is revived.
    platform::Destroy(enemy);
    return run.LoggedAt("Death");
}

void RunToNumber(GameRun& run, int number, double contact) {
    // LoggedAt gives a negative time while nothing matches. The count starts 2 seconds after the
    // contact and steps every half second, so even the 1 comes at 6.5 seconds, inside the limit of
    // 8. A failure here leaves only this helper, not the test that called it.
    ASSERT_TRUE(run.RunUntil([&] { return run.LoggedAt(std::to_string(number), contact) >= 0; }, 8));
}

class ReviveAt : public ::testing::TestWithParam<int> {};

TEST_P(ReviveAt, StopsTheCountAndTheFinishedAdvertRevives) {
    const int shown = GetParam();
    // The advert lasts 3 seconds, which is the time measured below from the tap to the second
    // life.
    GameRun run(app::AdMode::ready, 3);
    const double contact = HitInTheStreet(run);
    // Held so that the street after the revive can be compared with this very object, not just
    // with one that looks the same.
    const platform::Ref<platform::GameObject> street = game::GameManager::_instance->Map->environment;
    RunToNumber(run, shown, contact);
    ASSERT_TRUE(run.Tap("ReviveButton"));
    EXPECT_EQ(run.LoggedAt("WATCHING AD"), GameRun::Now());
    const double tapped = GameRun::Now();

    // The count steps every half second, so one frame more than that is sure to take in its next
    // step.
    run.Run(0.5 + kFrame);
    // One more number is logged at the next step (unless 1 was the last), none is shown.
    EXPECT_EQ(run.LoggedAt(std::to_string(shown - 1), contact) >= 0, shown > 1);
    EXPECT_EQ(GameRun::Label("countDown"), std::to_string(shown));
    // Long enough for two more steps of a count still running. After a tap at 6, the 5 has been
    // logged but the 4 must not be.
    run.Run(1);
    EXPECT_LT(run.LoggedAt(std::to_string(shown - 2), contact), 0);
    EXPECT_EQ(GameRun::playerState(), PlayerState::preDeath);

    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::secondLife; }, 3));
    EXPECT_NEAR(GameRun::Now() - tapped, 3, 0.1);
    EXPECT_EQ(GameRun::gameState(), GameState::revivePlay);
    EXPECT_TRUE(GameRun::Visible("Slider_obj"));
    auto* player = game::PlayerController::_instance;
    const glm::vec3 p = player->transform().position();
    // The hit was at x = 1.5, so 0 shows that the revive puts the player back on the centre line
    // while z stays close to where it happened.
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_NEAR(p.z, 2, 0.3);
    EXPECT_TRUE(player->sheild);
    EXPECT_TRUE(street == game::GameManager::_instance->Map->environment) << "the street is kept";
    // The protection ends by itself within these 3 seconds, and the single "Death" shows that
    // nothing hit the player meanwhile.
    run.Run(3);
    EXPECT_FALSE(player->sheild);
    EXPECT_EQ(run.CountLogged("Death"), 1);
    EXPECT_EQ(GameRun::playerState(), PlayerState::secondLife);
}

// 6 lies in the middle of the count; 1 is its last number, where the next step would otherwise end
// the run.
INSTANTIATE_TEST_SUITE_P(Numbers, ReviveAt, ::testing::Values(6, 1));

// A second revive request while the first advert plays (the same frame, the next one, or after
// the countdown has stopped) changes nothing: the count stays stopped, no pop-up, and the
// finished advert revives for good.
class SecondRequest : public ::testing::TestWithParam<int> {};

TEST_P(SecondRequest, WhileTheAdvertPlaysIsIgnored) {
    const int framesLater = GetParam();
    GameRun run(app::AdMode::ready, 3);
    const double contact = HitInTheStreet(run);
    const platform::Ref<platform::GameObject> street = game::GameManager::_instance->Map->environment;
    RunToNumber(run, 6, contact);
    ASSERT_TRUE(run.Tap("ReviveButton"));
    const double tapped = GameRun::Now();
    // 0 steps asks again in the frame of the tap, 1 in the next frame, and 60 a full second later,
    // when the count has already stopped.
    run.Step(framesLater);
    game::UIManager::_instance->Revive();  // the button's target, as a second tap would reach it
    // Holds for 0 and 1 frames. After 60 the countdown has passed its half-second step, so the
    // flag is not checked.
    if (GameRun::Now() - tapped < 0.5) {
        EXPECT_TRUE(game::GameManager::_instance->watchAdReward) << "kept for the countdown's next step";
    }
    EXPECT_EQ(run.CountLogged("WATCHING AD"), 1);
    EXPECT_TRUE(game::UIManager::_instance->PopUpTexts().empty());

    // Waits for any change of state, so a wrong death ends the wait at once and the next line
    // reports it.
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() != PlayerState::preDeath; }, 3.5));
    EXPECT_EQ(GameRun::playerState(), PlayerState::secondLife);
    EXPECT_NEAR(GameRun::Now() - tapped, 3, 0.1);
    EXPECT_LT(run.LoggedAt("4", contact), 0) << "the count stopped at the advert's start";
    EXPECT_EQ(GameRun::Label("countDown"), "6");
    // A countdown or a request left over from the second call would have time to end the run here.
    run.Run(2);
    EXPECT_EQ(GameRun::playerState(), PlayerState::secondLife);
    EXPECT_EQ(GameRun::gameState(), GameState::revivePlay);
    EXPECT_TRUE(street == game::GameManager::_instance->Map->environment) << "the street is kept";
}

INSTANTIATE_TEST_SUITE_P(FramesLater, SecondRequest, ::testing::Values(0, 1, 60));

// The parameter is the way the advert goes wrong.
class MissedRevive : public ::testing::TestWithParam<app::AdMode> {};

// The game's own rule: a revive advert skipped or failed ends the run as the countdown would.
TEST_P(MissedRevive, EndsTheRunAsTheCountdownWould) {
    GameRun run(GetParam(), 2);
    const double contact = HitInTheStreet(run);
    RunToNumber(run, 6, contact);
    ASSERT_TRUE(run.Tap("ReviveButton"));
    // Left alone, the count would need about 3 seconds from the 6 to its end; the advert takes 2,
    // so its result comes first.
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::die; }, 3));
    const double died = GameRun::Now();
    EXPECT_EQ(GameRun::gameState(), GameState::over);
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::menu; }, 1));
    // The same 0.7 seconds that lie between dying and the menu when the countdown runs out.
    EXPECT_NEAR(GameRun::Now() - died, 0.7, kFrame);
    // The street is checked one step after the menu appears, not in the same frame.
    run.Step();
    EXPECT_FALSE(game::GameManager::_instance->Map->environment);
    // A failed advert is logged as a warning; a skipped one is the player's choice and logs none.
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), GetParam() == app::AdMode::fail ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Results, MissedRevive, ::testing::Values(app::AdMode::skip, app::AdMode::fail));

TEST(Protection, LastsThreeSecondsAndOnlyANewContactCountsAfterIt) {
    GameRun run(app::AdMode::ready, 1);
    const double contact = HitInTheStreet(run);
    RunToNumber(run, 9, contact);
    ASSERT_TRUE(run.Tap("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::secondLife; }, 3));
    const double revived = GameRun::Now();
    auto* player = game::PlayerController::_instance;
    EXPECT_EQ(player->playerSkinnedMeshRenderer->sharedMaterial(), player->reviveImmuneMat);

    // A contact that begins during the protection, and lasts beyond it, does not count.
    platform::GameObject& zone = run.PutEnemyZoneAround();
    // Stops just short of the 3 seconds, so a protection that ends early is caught here and one
    // that ends late by the frame check below.
    run.Run(2.9);
    EXPECT_TRUE(game::PlayerController::_instance->sheild);
    run.RunUntil([] { return !game::PlayerController::_instance->sheild; }, 1);
    EXPECT_NEAR(GameRun::Now() - revived, 3, kFrame);
    EXPECT_NE(player->playerSkinnedMeshRenderer->sharedMaterial(), player->reviveImmuneMat);
    EXPECT_EQ(player->playerSkinnedMeshRenderer->sharedMaterial(),
              game::ShopManager::_instance->getCharactor("default")->mat);
    // The zone still surrounds the player, now without protection; a second without a death shows
    // that an old contact does not count later.
    run.Run(1);
    EXPECT_EQ(GameRun::playerState(), PlayerState::secondLife);
    // The zone has to be gone, and a step run, before the next enemy, so that the second death can
    // only come from a new contact.
    platform::Destroy(zone);
    run.Step();

    run.PutEnemyAhead();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    // The first hit and this one; the zone added none.
    EXPECT_EQ(run.CountLogged("Death"), 2);
}

}  // namespace
