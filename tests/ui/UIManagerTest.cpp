/*
 * Drives the UI of a ShopWorld through direct UIManager calls, game state writes and button taps,
 * then reads back which panels, labels and pop-ups are on show. The fixture starts a fresh game
 * for each of its tests, while the loading test builds its own world to watch the start-up itself.
 * Calling OnGameStateChange exercises the UI alone; writing flow().gameState or tapping a button
 * checks that the change also reaches the UI.
 */
#include <gtest/gtest.h>

#include "platform/effects/Animator.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/Text.hpp"
#include "player/PlayerState.hpp"
#include "support/ShopWorld.hpp"
#include "ui/UIManager.hpp"

namespace {

using game::GameState;
using testing_support::ShopWorld;

using Lines = std::vector<std::pair<std::string, std::string>>;

// The panels whose visibility follows the game state.
const std::vector<std::string> kPanels = {"Menu_obj", "Die_obj",          "ChangeA_Obj", "Slider_obj",
                                          "Coin_obj", "secondChange_obj", "Reward_Obj",  "Popup_OBJ"};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    // Keeps the order in which VisibleFields reports the names, not that of kPanels, so the
    // expected lists are order-sensitive: Menu_obj comes before Coin_obj. Visible fields outside
    // kPanels are dropped.
    std::vector<std::string> Panels() {
        std::vector<std::string> shown;
        for (const auto& field : game.ui().VisibleFields())
            if (std::find(kPanels.begin(), kPanels.end(), field) != kPanels.end()) shown.push_back(field);
        return shown;
    }

    ShopWorld game;
};

TEST_F(UIManagerTest, EachGameStateShowsItsOwnPanels) {
    using V = std::vector<std::string>;
    const std::pair<GameState, V> cases[] = {
        {GameState::play, V{"Slider_obj"}},
        {GameState::revivePlay, V{"Slider_obj"}},
        {GameState::reviveMode, V{"secondChange_obj"}},
        {GameState::over, V{"Die_obj"}},
        {GameState::completed, V{}},
        {GameState::menu, V{"Menu_obj", "Coin_obj"}},
    };
    // One game passes through all the rows, so each row also proves that the panels of the row
    // before were hidden: completed expects an empty list right after over showed Die_obj.
    for (const auto& [state, panels] : cases) {
        game.ui().OnGameStateChange(state);
        EXPECT_EQ(Panels(), panels) << game::GameStateName(state);
    }
}

TEST_F(UIManagerTest, TheMenuShowsTheSavedLevelAndTheCounterThePurseWithoutSuffix) {
    game.flow().data.level = 42;
    game.ui().OnGameStateChange(GameState::menu);
    EXPECT_EQ(game.Label("Level"), "42");
    game.ui().UpdateCoins(12.5f);
    EXPECT_EQ(game.Label("coin_txt"), "12.5");
    // No Step runs before this read, so the trigger is checked before a further frame could
    // consume it.
    EXPECT_TRUE(game.ui().coin_amin->GetTrigger("enlarge"));
}

TEST_F(UIManagerTest, PopUpsOutliveShopMovesAndCloseOneAtATimeNewestFirst) {
    game.ui().ShowPopUp("first", "one");
    game.ui().ShowPopUp("second", "two");
    EXPECT_EQ(game.LogCount("SHOW POPUP"), 2u);
    game.Tap("ShopButton");
    game.Tap("ShopExitButton");
    game.flow().gameState(GameState::menu);  // written again, not changed
    game.Step();
    EXPECT_EQ(game.PopUps(), (Lines{{"first", "one"}, {"second", "two"}}));
    EXPECT_FALSE(game.Visible("Popup_OBJ")) << "the template stays hidden";

    // Each open copy has its own close button, and the tap must reach the newest: "second" goes
    // first and "first" stays. With no copy left, the last tap finds nothing to hit.
    ASSERT_TRUE(game.Tap("close"));
    game.Step();
    EXPECT_EQ(game.PopUps(), (Lines{{"first", "one"}}));
    ASSERT_TRUE(game.Tap("close"));
    game.Step();
    EXPECT_TRUE(game.PopUps().empty());
    EXPECT_FALSE(game.Tap("close"));
}

// A pop-up belongs to the screen it was shown on: a change of game state closes it at once, so
// nothing of the menu is left over the street.
TEST_F(UIManagerTest, AChangeOfGameStateClosesThePopUpsAtOnce) {
    // Each state differs from the one before it, so each write is a real change. The game starts
    // in menu, which therefore has to come last: writing it first would change nothing and leave
    // the pop-up open.
    for (const GameState next : {GameState::play, GameState::revivePlay, GameState::over, GameState::menu}) {
        SCOPED_TRACE(game::GameStateName(next));
        game.ui().ShowPopUp("YOU GOT ", "16C");
        game.flow().gameState(next);
        EXPECT_TRUE(game.PopUps().empty());
        EXPECT_FALSE(game.Tap("close")) << "and takes no tap in the meantime";
        game.Step();
    }
}

TEST_F(UIManagerTest, PopUpCopiesSitWhereTheTemplateIsOnScreen) {
    game.ui().ShowPopUp("a", "b");
    const auto& children = game.ui().PopUp_parent->children();
    platform::GameObject* copy = children.back();
    // Stops the test if no copy was appended behind the template, since the template's rect would
    // then be compared with itself.
    ASSERT_NE(copy, game.ui().Popup_OBJ.get());
    EXPECT_EQ(copy->GetComponent<platform::RectTransform>()->rect(),
              game.ui().Popup_OBJ->GetComponent<platform::RectTransform>()->rect());
    EXPECT_EQ(copy->transform().localScale(), glm::vec3(1));
}

TEST_F(UIManagerTest, AGameStateChangeHidesTheRewardDialogButOneShownAfterTheMenuStays) {
    game.ui().ShowReward(9, "Daily Coins");
    game.ui().OnGameStateChange(GameState::play);
    EXPECT_FALSE(game.Reward());
    // The menu state comes before the second reward because a state change hides an open dialog;
    // the other order would lose it.
    game.ui().OnGameStateChange(GameState::menu);
    game.ui().ShowReward(11, "Level 1 Done ");
    EXPECT_TRUE(game.Reward());
    EXPECT_TRUE(game.Visible("Menu_obj"));
    EXPECT_EQ(game.Label("reward_heading"), "Level 1 Done ");
    EXPECT_EQ(game.Label("reward_amount"), "11C");
}

TEST_F(UIManagerTest, SetSliderStartsTheBarAtZeroBeforeItsBoundsAndLabelsBothEnds) {
    auto& bar = *game.ui().progress_slider;
    // The old value of 50 makes the reset visible: had it been kept, the new bounds 10 to 40 would
    // have clamped it to 40, not 10.
    bar.SetMinValue(0);
    bar.SetMaxValue(100);
    bar.SetValue(50);
    game.ui().SetSlider(10, 40, 7, 8);
    EXPECT_EQ(bar.minValue(), 10);
    EXPECT_EQ(bar.maxValue(), 40);
    EXPECT_EQ(bar.value(), 10) << "0 was written first, then the bounds clamped it";
    EXPECT_EQ(game.Label("currectLevel"), "7");
    EXPECT_EQ(game.Label("nextLevel"), "8");
    game.ui().SetSliderValue(25);
    EXPECT_EQ(bar.value(), 25);
}

TEST_F(UIManagerTest, TheShopButtonsMoveTheCameraAndTheScreens) {
    auto& camera = *game.flow().CameraBlendStates;
    ASSERT_TRUE(game.Tap("ShopButton"));
    EXPECT_TRUE(camera.GetBool("Avatar"));
    EXPECT_EQ(Panels(), (std::vector<std::string>{"ChangeA_Obj", "Coin_obj"}));
    ASSERT_TRUE(game.Tap("ShopExitButton"));
    EXPECT_FALSE(camera.GetBool("Avatar"));
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Menu_obj", "Coin_obj"}));
}

TEST_F(UIManagerTest, PlayStartsARun) {
    ASSERT_TRUE(game.Tap("PlayButton"));
    EXPECT_EQ(game.flow().gameState(), GameState::play);
    EXPECT_EQ(Panels(), std::vector<std::string>{"Slider_obj"});
    // A tap reports false when its button is not on show, so a second tap cannot start another
    // run.
    EXPECT_FALSE(game.Tap("PlayButton")) << "the menu is gone";
}

TEST(LoadingTest, TheLoadingPanelCoversTheStartUpAndTheGiftComesAfterIt) {
    ShopWorld game;
    // Loads the scene without the fixture's Start, so that the loading panel can be seen from the
    // first step.
    content::MainScene::Load(game.scene());
    game.Step();
    EXPECT_TRUE(game.Visible("loading"));
    game.world().RunUntil([&] { return !game.Visible("loading"); }, 6);
    EXPECT_NEAR(platform::Time::time(), 5.0, 0.05);
    // The reward must still be absent in the frame where the panel goes, and appear over the menu
    // within the next 0.1.
    EXPECT_FALSE(game.Reward());
    game.Run(0.1);
    EXPECT_TRUE(game.Reward());
    EXPECT_TRUE(game.Visible("Menu_obj"));
}

}  // namespace
