/*
 * Checks, on the real main scene in a headless session, how a Back request and a scripted tap are
 * answered when something covers the screen. A table of cases brings up one screen from a fresh
 * first start, posts Back once, steps a frame and then compares the quit flag, the visible fields,
 * the coins and the pop-ups. A second test taps PLAY under two panels and expects a refused tap
 * and a logged line. The helpers read the current preferences and the UIManager instance, so a
 * session has to be started before they are used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/BackAction.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using game::GameState;

float Coins() { return platform::Prefs::Current().GetFloat("COINS", 0); }
std::size_t PopUps() { return game::UIManager::_instance->PopUpTexts().size(); }
bool Active(GameRun& run, const char* button) {
    return platform::WidgetRouter::Of(run.session().scene()).FindActiveByName(button) != nullptr;
}

// From the first start's menu with the gift collected and its pop-up closed.
void SettledMenu(GameRun& run) {
    // The order matters: the gift dialog is open only after start-up, and collecting it raises the
    // pop-up that "close" then answers. A failed ASSERT returns from this helper alone, so the
    // caller carries on until it checks for a fatal failure.
    run.RunPastStartUp();
    ASSERT_TRUE(run.Tap("CollectCoins"));
    ASSERT_TRUE(run.Tap("close"));
    run.Step();
}

// Esc in the window, on the real screens: it answers what is on top and nothing under it.
TEST(Back, AnswersTheTopmostLayerOfTheRealScreens) {
    struct Case {
        const char* name;
        std::function<void(GameRun&)> reach;  // brings the screen up
        bool quits;
        std::function<void(GameRun&)> check;  // what Back did (or left alone)
    };
    const Case cases[] = {
        {"loading_panel", [](GameRun& run) { run.Run(2); }, false,
         [](GameRun& run) {
             // Two seconds in, the loading panel is still up; start-up takes until about 5.5
             // seconds.
             EXPECT_TRUE(GameRun::Visible("loading"));
             EXPECT_TRUE(GameRun::Visible("Menu_obj")) << "the menu beneath is left alone";
             EXPECT_FALSE(run.session().quitRequested());
         }},
        {"daily_coins_dialog", [](GameRun& run) { run.RunPastStartUp(); }, false,
         [](GameRun&) {
             EXPECT_FALSE(GameRun::Visible("Reward_Obj"));
             EXPECT_GE(Coins(), 50 + 5) << "the gift is collected, not lost";
             EXPECT_LE(Coins(), 50 + 39);
             EXPECT_TRUE(GameRun::Visible("Menu_obj"));
         }},
        {"pop_up",
         [](GameRun& run) {
             run.RunPastStartUp();
             ASSERT_TRUE(run.Tap("CollectCoins"));
             run.Step();
             ASSERT_EQ(PopUps(), 1u);
         },
         false, [](GameRun&) { EXPECT_EQ(PopUps(), 0u); }},
        {"advert_over_the_dialog",
         [](GameRun& run) {
             run.RunPastStartUp();
             ASSERT_TRUE(run.Tap("double_coins"));
             run.Step();
             ASSERT_TRUE(Active(run, "AdSkipButton"));
         },
         false,
         [](GameRun& run) {
             EXPECT_TRUE(Active(run, "AdSkipButton")) << "the advert plays on";
             // The purse still holds its starting 50: neither the gift nor its double is paid
             // while the advert runs.
             EXPECT_EQ(Coins(), 50);
         }},
        {"shop",
         [](GameRun& run) {
             SettledMenu(run);
             ASSERT_TRUE(run.Tap("ShopButton"));
             run.Step();
         },
         false,
         [](GameRun&) {
             EXPECT_FALSE(GameRun::Visible("ChangeA_Obj"));
             EXPECT_TRUE(GameRun::Visible("Menu_obj"));
         }},
        {"menu", [](GameRun& run) { SettledMenu(run); }, true,
         [](GameRun&) { EXPECT_TRUE(GameRun::Visible("Menu_obj")); }},
        {"run",
         [](GameRun& run) {
             run.RunPastStartUp();
             run.StartLevel();
         },
         false, [](GameRun&) { EXPECT_EQ(GameRun::gameState(), GameState::play); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new GameRun has its own empty data folder, so the daily gift is due again in each
        // case.
        GameRun run;
        run.Start();
        c.reach(run);
        // An ASSERT that fails inside reach leaves just that lambda; without this check Back would
        // be posted to a screen that was not reached.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        app::BackAction::Of(run.session().scene()).Post();
        run.Step();
        EXPECT_EQ(run.session().quitRequested(), c.quits);
        c.check(run);
    }
}

// A scripted tap reaches only what a finger could: PLAY under the loading panel, or under the
// gift dialog, is not tapped.
TEST(Back, ATapUnderABlockingPanelDoesNothingButWarn) {
    GameRun run;
    run.Start();
    run.Run(2);
    EXPECT_FALSE(run.Tap("PlayButton"));
    // LoggedAt gives -1 when no line has this text, so a result of 0 or more means it was logged.
    EXPECT_TRUE(
        run.LoggedAt("tap PlayButton: the button is under Loading, which blocks taps; nothing tapped") >= 0);
    // 2 + 3.5 seconds is the same 5.5 that RunPastStartUp takes, so the gift dialog has opened by
    // now.
    run.Run(3.5);
    ASSERT_TRUE(GameRun::Visible("Reward_Obj"));
    EXPECT_FALSE(run.Tap("PlayButton"));
    EXPECT_TRUE(
        run.LoggedAt("tap PlayButton: the button is under Reward, which blocks taps; nothing tapped") >= 0);
    // The extra frame gives a tap that had wrongly got through the time to start the level.
    run.Step();
    EXPECT_EQ(GameRun::gameState(), GameState::menu);
    EXPECT_TRUE(GameRun::Visible("Reward_Obj")) << "the gift waits to be collected";
}

}  // namespace
