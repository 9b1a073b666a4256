#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/storage/Prefs.hpp"
#include "player/PlayerController.hpp"

namespace {

using e2e::GameRun;
using game::GameState;
using platform::MenuInput;

// The game played with keys and a gamepad only, as the window hands them on: each press is
// checked in the state dump, the focused button named there at every step.
class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        run.Start();
        run.RunPastStartUp();
    }
    // Presses and checks where the focus is after it.
    void Key(MenuInput input, const std::string& focusAfter) {
        run.Press(input);
        run.Step();
        EXPECT_EQ(run.Focus(), focusAfter)
            << "after key " << static_cast<int>(input) << " at " << GameRun::Now();
    }
    void Space(bool down) {
        auto& pointer = platform::Pointer::Of(run.session().scene());
        if (down) {
            pointer.QueueHold();
        } else {
            pointer.QueueLift();
        }
        run.Step();
    }
    static float Coins() { return platform::Prefs::Current().GetFloat("COINS"); }

    GameRun run;
};

TEST_F(KeyboardTest, OnlyKeysGetFromTheFirstGiftToARunAndBack) {
    ASSERT_TRUE(GameRun::Visible("Reward_Obj")) << "the first start's gift";
    EXPECT_EQ(run.Focus(), "CollectCoins");
    EXPECT_FALSE(run.FocusShown()) << "no ring before a key";
    const float before = Coins();
    Key(MenuInput::press, "CollectCoins");  // the first key only lights the ring
    EXPECT_TRUE(run.FocusShown());
    EXPECT_EQ(Coins(), before);
    Key(MenuInput::press, "close");
    EXPECT_GT(Coins(), before) << "COLLECT, pressed by Enter, paid";
    Key(MenuInput::press, "PlayButton");
    EXPECT_TRUE(GameRun::Visible("Menu_obj"));
    Key(MenuInput::press, "PauseButton");
    ASSERT_EQ(GameRun::gameState(), GameState::play);

    Space(true);  // the space bar walks as it always did
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == game::PlayerState::win; }, 20));
    Space(false);
    ASSERT_TRUE(run.RunUntil([] { return GameRun::Visible("Reward_Obj"); }, 10));
    EXPECT_EQ(run.Focus(), "CollectCoins") << "the reward dialog's own first focus";
    EXPECT_TRUE(run.FocusShown()) << "still the keys' game";
    Key(MenuInput::press, "close");
    Key(MenuInput::press, "PlayButton");  // back where the keys left the menu
    EXPECT_EQ(game::GameManager::_instance->data.level, 2);
}

TEST_F(KeyboardTest, ArrowsAndTabReachTheSettingsAndBack) {
    Key(MenuInput::press, "CollectCoins");
    Key(MenuInput::press, "close");
    Key(MenuInput::press, "PlayButton");
    Key(MenuInput::up, "SettingsButton");
    Key(MenuInput::press, "MusicToggle");
    Key(MenuInput::down, "SoundToggle");
    Key(MenuInput::press, "SoundToggle");
    EXPECT_EQ(platform::Prefs::Current().GetInt("Sound", 1), 0) << "Enter turned the sound off";
    Key(MenuInput::previous, "MusicToggle");
    Key(MenuInput::previous, "SettingsClose");  // Shift+Tab goes round from the first
    Key(MenuInput::press, "SettingsButton");    // DONE closed them; the focus is back on the gear
}

TEST_F(KeyboardTest, TheGamepadsAPressesInTheMenuAndWalksInARun) {
    Key(MenuInput::primaryDown, "CollectCoins");
    run.Press(MenuInput::primaryUp);
    Key(MenuInput::primaryDown, "close");
    run.Press(MenuInput::primaryUp);
    Key(MenuInput::primaryDown, "PlayButton");
    run.Press(MenuInput::primaryUp);
    Key(MenuInput::primaryDown, "PauseButton");
    run.Press(MenuInput::primaryUp);
    ASSERT_EQ(GameRun::gameState(), GameState::play);
    const float start = game::PlayerController::_instance->transform().position().z;
    run.Press(MenuInput::primaryDown);
    run.Run(0.5);
    const float walked = game::PlayerController::_instance->transform().position().z;
    EXPECT_GT(walked, start + 1) << "A held walks";
    EXPECT_FALSE(run.session().scene().paused()) << "and does not press the pause button";
    run.Press(MenuInput::primaryUp);
    run.Run(0.5);
    EXPECT_NEAR(game::PlayerController::_instance->transform().position().z, walked, 0.3) << "A let go stops";
}

}  // namespace
