/*
 * Drives a whole simulated game through ShopWorld and checks what an advert's outcome does to the
 * run, the coins and the log. The tests tap buttons by name and step time forward, then read the
 * result back from flow(), player(), Coins() and the captured log. Outcomes arrive in two ways:
 * WatchAdvert() lets a showing advert end, while direct calls on ADManager::_instance imitate a
 * callback nobody asked for. The two parameterised suites repeat one scenario per AdServiceMode.
 * Each scenario gets a fresh ShopWorld, and ToSecondChance needs a started game in the menu.
 */
#include <gtest/gtest.h>

#include "ads/ADManager.hpp"
#include "platform/core/Time.hpp"
#include "player/PlayerState.hpp"
#include "support/ShopWorld.hpp"

namespace {

using game::GameState;
using game::PlayerState;
using platform::AdServiceMode;
using platform::AdShowResult;
using testing_support::ShopWorld;

using Lines = std::vector<std::pair<std::string, std::string>>;

// A run under way, the player hit, and the second chance on screen.
void ToSecondChance(ShopWorld& game) {
    // An ASSERT here returns from this helper only: the test is marked as failed, but the caller
    // carries on with its next line.
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Run(0.5);
    // Setting preDeath stands in for a collision; the game itself must then move on to reviveMode
    // within the 2.5 limit below.
    game.player().playerState(PlayerState::preDeath);
    ASSERT_TRUE(game.world().RunUntil([&] { return game.flow().gameState() == GameState::reviveMode; }, 2.5));
}

class ReviveTest : public ::testing::TestWithParam<AdServiceMode> {};

TEST_P(ReviveTest, ARevivedRunGoesOnAndAMissedOneEndsAsTheCountdownWould) {
    const AdServiceMode mode = GetParam();
    ShopWorld game(mode);
    game.Start();
    ToSecondChance(game);
    game.Run(1.0);
    ASSERT_TRUE(game.Tap("ReviveButton"));
    // Without an advert the tap yields a pop-up and leaves watchAdReward unset. The test ends here
    // for this mode, since the checks below need an advert that plays.
    if (mode == AdServiceMode::none) {
        EXPECT_EQ(game.PopUps(), (Lines{{"The Ads are Being Loaded", "Try Next Time"}}));
        EXPECT_FALSE(game.flow().watchAdReward);
        game.Run(1.0);
        EXPECT_EQ(game.flow().gameState(), GameState::reviveMode) << "the count goes on";
        return;
    }
    EXPECT_TRUE(game.world().Logged("WATCHING AD"));
    // The label is read one second into the count and compared after the whole advert, so a
    // countdown still ticking behind the advert would show a different text.
    const std::string shown = game.Label("countDown");
    // The tap alone logs WATCHING AD; the two start messages are checked after one more step.
    game.Step();
    EXPECT_TRUE(game.world().Logged("Revive"));
    EXPECT_TRUE(game.world().Logged("my Ad started"));
    game.WatchAdvert();
    EXPECT_EQ(game.Label("countDown"), shown) << "the countdown stopped when the advert started";
    if (mode == AdServiceMode::ready) {
        EXPECT_EQ(game.flow().gameState(), GameState::revivePlay);
        EXPECT_EQ(game.player().playerState(), PlayerState::secondLife);
        return;
    }
    // Skipped or failed: die and over at once, the menu 0.7 s later; never stuck in reviveMode.
    EXPECT_EQ(game.player().playerState(), PlayerState::die);
    EXPECT_EQ(game.flow().gameState(), GameState::over);
    // The clock is read as soon as the over state is seen, so the difference below measures the
    // wait for the menu. The 0.02 margin is there because time advances in steps.
    const double overAt = platform::Time::time();
    ASSERT_TRUE(game.world().RunUntil([&] { return game.flow().gameState() == GameState::menu; }, 1.0));
    EXPECT_NEAR(platform::Time::time() - overAt, 0.7, 0.02);
    game.Run(8);
    EXPECT_EQ(game.flow().gameState(), GameState::menu) << "the stopped countdown kills no one later";
    // Comparing two booleans checks both directions: the error must be logged for fail and must be
    // absent for skip.
    EXPECT_EQ(game.world().Logged("The ad did not finish due to an error."), mode == AdServiceMode::fail);
}

// The last argument turns each mode into part of the test's name, so ModeName has to give a
// distinct, valid name for each.
INSTANTIATE_TEST_SUITE_P(Modes, ReviveTest,
                         ::testing::Values(AdServiceMode::ready, AdServiceMode::none, AdServiceMode::skip,
                                           AdServiceMode::fail),
                         [](const auto& info) { return ShopWorld::ModeName(info.param); });

// Where a revive advert reports back while the game does not wait for it: nothing moves, neither
// into the run nor out of it.
struct StrayRevive {
    const char* situation;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes through the ShopWorld argument.
    void (*setUp)(ShopWorld&);
};

const StrayRevive kStrayRevives[] = {
    {"in the menu", [](ShopWorld&) {}},
    {"during a run",
     [](ShopWorld& game) {
         ASSERT_TRUE(game.Tap("PlayButton"));
         game.Run(0.5);
     }},
    {"in the second chance with no revive asked for", [](ShopWorld& game) { ToSecondChance(game); }},
    {"after the run ended while the advert played",
     [](ShopWorld& game) {
         // The player dies with the advert still up and the game returns to the menu without it.
         // The final assertion makes sure the advert is still showing, so that its result really
         // does arrive late.
         ToSecondChance(game);
         ASSERT_TRUE(game.Tap("ReviveButton"));
         game.player().playerState(PlayerState::die);
         ASSERT_TRUE(game.world().RunUntil([&] { return game.flow().gameState() == GameState::menu; }, 1));
         ASSERT_TRUE(game.ads().showing());
     }},
};

class StrayReviveTest : public ::testing::TestWithParam<AdServiceMode> {};

TEST_P(StrayReviveTest, AReviveAdvertTheGameDoesNotWaitForChangesNothing) {
    const AdServiceMode mode = GetParam();
    // Used for the direct OnFinish call, where no advert exists to produce a result of its own.
    const AdShowResult result = mode == AdServiceMode::ready ? AdShowResult::finished : AdShowResult::skipped;
    for (const StrayRevive& c : kStrayRevives) {
        SCOPED_TRACE(c.situation);
        ShopWorld game(mode);
        game.Start();
        c.setUp(game);
        // Both states are taken after setUp and before the result is delivered, so each situation
        // is compared with itself and needs no expected values in the table.
        const GameState state = game.flow().gameState();
        const PlayerState player = game.player().playerState();
        // A showing advert is allowed to end by itself, which is the last situation; in the others
        // the callback is called by hand.
        if (game.ads().showing()) {
            game.WatchAdvert();
        } else {
            game::ADManager::_instance->OnFinish("Revive", result);
        }
        EXPECT_EQ(game.flow().gameState(), state);
        EXPECT_EQ(game.player().playerState(), player);
    }
}

// These two modes cover the two results the test can deliver, finished and skipped.
INSTANTIATE_TEST_SUITE_P(Results, StrayReviveTest,
                         ::testing::Values(AdServiceMode::ready, AdServiceMode::skip),
                         [](const auto& info) { return ShopWorld::ModeName(info.param); });

TEST(ADManagerTest, TheSkipButtonEndsARevivingAdvertAsSkipped) {
    ShopWorld game;
    game.Start();
    ToSecondChance(game);
    ASSERT_TRUE(game.Tap("ReviveButton"));
    // The advert gets one step to appear before its skip button is tapped.
    game.Step();
    ASSERT_TRUE(game.Tap("AdSkipButton"));
    // Two steps are enough for the skip to be handled and far too few for the move to the menu, so
    // the state is still over.
    game.Step(2);
    EXPECT_EQ(game.flow().gameState(), GameState::over);
    EXPECT_FALSE(game.world().Logged("The ad did not finish due to an error.")) << "a skip is not logged";
}

TEST(ADManagerTest, AFinishedAdvertOfAnUnknownPlacementGivesNothingAndLogsNothing) {
    ShopWorld game;
    game.Start();
    // With a pending amount of 30, a payout made by mistake would move the balance away from the
    // starting 50.
    game.shop().Ad_Double_coins_amount = 30;
    game::ADManager::_instance->OnFinish("Bonus", AdShowResult::finished);
    game::ADManager::_instance->OnFinish("buy", AdShowResult::finished);  // names match exactly
    game::ADManager::_instance->OnError("network down");
    game::ADManager::_instance->OnReady("Revive");
    EXPECT_TRUE(game.world().LogTexts().empty());
    EXPECT_EQ(game.Coins(), 50);
    EXPECT_TRUE(game.PopUps().empty());
    EXPECT_EQ(game.flow().gameState(), GameState::menu);
}

TEST(ADManagerTest, NoPlacementIsReadyBeforeItHasLoaded) {
    ShopWorld game;
    // The scene is loaded directly, without Start(), so that the first requests come after a
    // single step, before any placement has loaded. Each refused request opens its own pop-up,
    // hence two.
    content::MainScene::Load(game.scene());
    game.Step();
    EXPECT_FALSE(game.shop().showReward(game::AdPlacementId::Double_Coins));
    EXPECT_FALSE(game.shop().showReward(game::AdPlacementId::Buy));
    EXPECT_EQ(game.PopUps().size(), 2u);
    game.Run(1.1);
    EXPECT_TRUE(game.shop().showReward(game::AdPlacementId::Buy));
}

TEST(ADManagerTest, TheClientIsInitialisedWithTheConfiguredIdentifierAndASecondCopyGoes) {
    ShopWorld game;
    game.Start();
    EXPECT_TRUE(game.ads().initialized());
    EXPECT_EQ(game.ads().gameId(), game::AdSettings{}.gameId);
    EXPECT_FALSE(game.ads().testMode());

    game::ADManager* first = game::ADManager::_instance;
    platform::GameObject& extra = game.scene().CreateObject("ADManager 2");
    auto& second = extra.AddComponent<game::ADManager>();
    second.gameId = "unused";
    EXPECT_EQ(game::ADManager::_instance, first);
    // The Ref is taken before the step because it tests false once its object is destroyed. The
    // plain references extra and second must not be used after that step.
    const platform::Ref<platform::GameObject> copy(extra);
    game.Step();
    EXPECT_FALSE(copy) << "the second copy destroyed its own object";
    EXPECT_EQ(game::ADManager::_instance, first);
    // The one that stayed still pays out.
    game.shop().DoubleCoinsWithAds(5);
    game.WatchAdvert();
    // The starting 50 plus twice 5 makes 60.
    EXPECT_EQ(game.Coins(), 60);
}

}  // namespace
