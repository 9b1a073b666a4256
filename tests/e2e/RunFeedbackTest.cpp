/*
 * Checks what the game tells the player around a run: the banner after a win and the two first-run
 * hints. Both are looked up by object name in the scene, and a missing object means that nothing
 * is shown. The hints also depend on a counter in the preferences, which goes up as each lesson is
 * learnt and keeps the hints away once it reaches 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "persistence/PrefKeys.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/Text.hpp"
#include "ui/FirstRunHint.hpp"

namespace {

using e2e::GameRun;
using game::GameState;
using game::PlayerState;

// Gives nullptr when the scene has no such object. Ask again after stepping, as an object may be
// gone by then.
platform::GameObject* Shown(GameRun& run, const char* name) { return run.session().scene().Find(name); }

class FinishBanner : public ::testing::TestWithParam<int> {};

TEST_P(FinishBanner, SaysWhichLevelWasDoneThroughTheCelebration) {
    const int level = GetParam();
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    // Set after start-up and before StartLevel, so the run is built for this level without winning
    // the earlier ones.
    game::GameManager::_instance->data.level = level;
    run.StartLevel();
    run.Hold();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 12));
    run.Step();
    platform::GameObject* banner = Shown(run, "LevelBanner");
    ASSERT_NE(banner, nullptr) << "up at the finish";
    EXPECT_EQ(Shown(run, "LevelBannerText")->GetComponent<platform::Text>()->text,
              "LEVEL " + std::to_string(level) + " COMPLETE");
    EXPECT_LT(banner->transform().localScale().x, 1) << "popping in";
    // Stays just inside the five seconds between the win and the menu, so the banner is checked
    // near its end.
    run.Run(4.8);
    // The same object as before, not a new one put up in its place.
    EXPECT_EQ(Shown(run, "LevelBanner"), banner) << "through the celebration";
    EXPECT_FLOAT_EQ(banner->transform().localScale().x, 1);
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::menu; }, 0.5));
    EXPECT_EQ(Shown(run, "LevelBanner"), nullptr) << "gone with the menu";
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishBanner, ::testing::Values(1, 2));

// The caption is looked up only when the hint itself is there, since it is read through the
// pointer at once.
std::string HintNow(GameRun& run) {
    return Shown(run, "FirstRunHint") ? Shown(run, "HintCaption")->GetComponent<platform::Text>()->text : "";
}
int HintsSeen() { return platform::Prefs::Current().GetInt(game::PrefKeys::kHintsSeen, 0); }

TEST(FirstRunHint, TeachesHoldingOnLevelOneAndLiftingBeforeTheFirstHazardOfLevelTwo_Once) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    EXPECT_EQ(HintNow(run), "") << "not in the menu";
    run.StartLevel();
    // Half a second without a touch: waiting must not use up the hint.
    run.Step(30);
    EXPECT_EQ(HintNow(run), "hold to walk") << "for as long as the player waits";
    run.Hold();
    run.Step();
    EXPECT_EQ(HintNow(run), "");
    EXPECT_EQ(HintsSeen(), 1);
    // The finger stays down through the whole first level, so the run reaches its finish and the
    // celebration passes.
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::menu; }, 12));
    run.Release();

    // Level 2: walking towards the tree, the hand says to stop before it.
    run.Step();
    run.StartLevel();
    run.Hold();
    // The hint has to come while the player still walks, and the next check makes sure that it
    // came before the hit.
    ASSERT_TRUE(run.RunUntil([&] { return HintNow(run) == "lift to stop"; }, 6));
    EXPECT_EQ(GameRun::playerState(), PlayerState::alive) << "in time";
    run.Release();
    run.Step();
    EXPECT_EQ(HintNow(run), "");
    EXPECT_EQ(HintsSeen(), 2);
    run.Hold();
    // Walks on for at most four seconds, or until the player is no longer alive, and looks at
    // every frame on the way.
    for (int frame = 0; frame < 240 && GameRun::playerState() == PlayerState::alive; ++frame) {
        run.Step();
        ASSERT_EQ(HintNow(run), "") << "never again";
    }
}

TEST(FirstRunHint, APlayerWhoHasLearntItSeesNothing) {
    GameRun run;
    run.Start();
    // Set once the game has started and its preferences are in place, but before the run that
    // would show a hint.
    platform::Prefs::Current().SetInt(game::PrefKeys::kHintsSeen, 2);
    run.RunPastStartUp();
    run.StartLevel();
    run.Step(30);
    EXPECT_EQ(HintNow(run), "");
}

}  // namespace
