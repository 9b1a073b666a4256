#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "player/PlayerController.hpp"
#include "ui/SettingsPanel.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using game::GameState;
using game::PlayerState;

float PlayerZ() { return game::PlayerController::_instance->transform().position().z; }

// Hit in the street, a little way along, and on to the second chance.
void RunIntoTheSecondChance(GameRun& run) {
    run.FingerDown({270, 480});
    run.Run(0.5);
    run.FingerUp();
    platform::GameObject& enemy = run.PutEnemyAhead();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    platform::Destroy(enemy);
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::reviveMode; }, 3));
}

// The first gift's message ("YOU GOT 16C") left open on the menu, and then what a player does
// next, every press by finger at the button's drawn centre. Nothing of the menu is left in the
// way: what opens later takes the taps, a run starts clear of the menu's messages, and no
// message stands between the finger and the second chance's choices.
TEST(FingerWithAPopUpLeftOpen, ReachesWhatOpensAfterIt) {
    struct Case {
        const char* name;
        app::AdMode ads;
        std::function<void(GameRun&)> play;
    };
    const Case cases[] = {
        {"the_settings_open_above_it", app::AdMode::ready,
         [](GameRun& run) {
             ASSERT_TRUE(run.Touch("SettingsButton"));
             ASSERT_TRUE(run.Touch("SoundToggle")) << "the settings are above the message";
             EXPECT_FALSE(game::SettingsPanel::_instance->sound());
             ASSERT_TRUE(run.Touch("SettingsClose"));
             EXPECT_EQ(game::UIManager::_instance->PopUpTexts().size(), 1u) << "the message is still there";
             EXPECT_TRUE(run.Touch("close"));
         }},
        {"a_run_walks_with_a_finger_held_in_the_middle", app::AdMode::ready,
         [](GameRun& run) {
             ASSERT_TRUE(run.Touch("PlayButton"));
             EXPECT_TRUE(game::UIManager::_instance->PopUpTexts().empty()) << "the menu's message closed";
             const float start = PlayerZ();
             run.FingerDown({270, 480});
             run.Run(1);
             EXPECT_GT(PlayerZ(), start + 2);
             run.FingerUp();
         }},
        {"revive_is_pressed_and_revives", app::AdMode::ready,
         [](GameRun& run) {
             ASSERT_TRUE(run.Touch("PlayButton"));
             RunIntoTheSecondChance(run);
             ASSERT_TRUE(run.Touch("ReviveButton"));
             EXPECT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::revivePlay; }, 3));
         }},
        {"no_advert_says_so_clear_of_both_choices", app::AdMode::none,
         [](GameRun& run) {
             ASSERT_TRUE(run.Touch("PlayButton"));
             RunIntoTheSecondChance(run);
             ASSERT_TRUE(run.Touch("ReviveButton"));
             ASSERT_EQ(game::UIManager::_instance->PopUpTexts().size(), 1u);
             EXPECT_TRUE(run.ButtonCentre("ReviveButton"));
             ASSERT_TRUE(run.Touch("NoThanksButton"));
             EXPECT_EQ(GameRun::playerState(), PlayerState::die);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(c.ads, 1);
        run.Start();
        run.RunPastStartUp();
        ASSERT_TRUE(run.Touch("CollectCoins"));
        ASSERT_EQ(game::UIManager::_instance->PopUpTexts().size(), 1u);
        c.play(run);
    }
}

}  // namespace
