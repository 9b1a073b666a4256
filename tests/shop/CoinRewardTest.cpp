#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "platform/core/Time.hpp"
#include "support/ShopWorld.hpp"

namespace {

using platform::AdServiceMode;
using testing_support::ShopWorld;

using Lines = std::vector<std::pair<std::string, std::string>>;

// Prefs key of the second from which the next gift may be taken; a stored time equal to now
// already counts as due.
constexpr const char* kDue = "CoinRewardTime";

class CoinRewardTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    // Steps to the first frame of the next whole clock second, so a check made now reads the
    // same second before and after its 0.1 s wait.
    void ToStartOfSecond() {
        const std::int64_t second = platform::Clock::NowUnixSeconds();
        while (platform::Clock::NowUnixSeconds() == second) game.Step();
    }
    std::int32_t Now() { return game::ShopManager::getFullTime(); }
    // The stored value is 32 bits wide, so the time is narrowed here; tests pass times close to
    // now, or 0 for a gift long overdue.
    void SetDue(std::int64_t t) { platform::Prefs::Current().SetInt(kDue, static_cast<std::int32_t>(t)); }

    ShopWorld game;
};

TEST_F(CoinRewardTest, TheWaitIsToldInMinutesAndSecondsAndLoggedInSeconds) {
    struct Case {
        int remaining;
        const char* text;
    };
    // Minutes are not carried into hours: 7205 s is 120 whole minutes, which take 7200 s, and 5 s
    // over.
    const Case cases[] = {{59, "0 MIN 59 Sec"},
                          {60, "1 MIN 0 Sec"},
                          {125, "2 MIN 5 Sec"},
                          {500, "8 MIN 20 Sec"},
                          {7205, "120 MIN 5 Sec"}};
    for (const Case& c : cases) {
        ToStartOfSecond();
        SetDue(Now() + c.remaining);
        platform::Log::ClearCaptured();
        ASSERT_TRUE(game.Tap("GiftButton"));
        EXPECT_TRUE(game.PopUps().empty()) << "nothing is shown before the 0.1 s wait";
        game.Run(0.1);
        EXPECT_EQ(game.PopUps(), (Lines{{"NO REAWRD, CHECK LATER IN ", c.text}})) << c.remaining;
        EXPECT_TRUE(game.world().Logged(std::to_string(c.remaining))) << c.remaining;
        EXPECT_FALSE(game.Reward());
        // The next row expects a list with just its own line, so this pop-up is closed and a frame
        // is stepped first.
        game.Tap("close");
        game.Step();
    }
}

// The next due time is stored as the dialog opens: a game that ends in between keeps the gift.
TEST_F(CoinRewardTest, AStoredTimeEqualToNowGrantsTheGiftAndStoresTheNextDueTimeAsItOpens) {
    for (int round = 0; round < 20; ++round) {
        ToStartOfSecond();
        const std::int32_t now = Now();
        SetDue(now);
        ASSERT_TRUE(game.Tap("GiftButton"));
        EXPECT_EQ(platform::Prefs::Current().GetInt(kDue), now) << "not spent before it is shown";
        EXPECT_FALSE(game.Reward());
        game.Run(0.1);
        EXPECT_EQ(platform::Prefs::Current().GetInt(kDue), now + 500);
        ASSERT_TRUE(game.Reward());
        EXPECT_EQ(game.Label("reward_heading"), "Daily Coins");
        const std::string amount = game.Label("reward_amount");
        ASSERT_EQ(amount.back(), 'C');
        const int coins = std::stoi(amount);
        EXPECT_GE(coins, 5);
        EXPECT_LE(coins, 39);
        EXPECT_TRUE(game.PopUps().empty());
        game.Tap("CollectCoins");
        game.Tap("close");
    }
}

TEST_F(CoinRewardTest, ADueTimeReachedDuringTheWaitReadsZeroMinutesZeroSeconds) {
    ToStartOfSecond();
    game.Run(0.95);  // late in the second: the clock turns during the check's wait
    const std::int32_t now = Now();
    SetDue(now + 1);
    ASSERT_TRUE(game.Tap("GiftButton"));
    EXPECT_EQ(platform::Prefs::Current().GetInt(kDue), now + 1) << "not due at the decision";
    // The remaining time is worked out again after the wait. The decision falls at second now with
    // 1 s left, so no gift is granted; when the pop-up is made the clock reads now + 1 and the
    // difference is 0.
    game.Run(0.1);
    EXPECT_EQ(game.PopUps(), (Lines{{"NO REAWRD, CHECK LATER IN ", "0 MIN 0 Sec"}}));
    EXPECT_FALSE(game.Reward());
}

TEST_F(CoinRewardTest, ASecondCheckDuringTheFirstsWaitAlreadySeesTheNewDueTime) {
    ToStartOfSecond();
    // A due time of 0 lies far in the past, so the first tap grants the gift and stores now + 500
    // before its wait. The second tap finds 500 s left, which is 8 minutes 20 seconds. If the time
    // were stored after the wait, two quick taps would grant two gifts.
    SetDue(0);
    game.Tap("GiftButton");
    game.Tap("GiftButton");
    game.Run(0.1);
    EXPECT_TRUE(game.Reward());
    EXPECT_EQ(game.PopUps(), (Lines{{"NO REAWRD, CHECK LATER IN ", "8 MIN 20 Sec"}}));
}

TEST_F(CoinRewardTest, TheCheckFlagStartsOneCheckOnTheNextFrame) {
    ToStartOfSecond();
    SetDue(Now() + 60);
    game.shop().check = true;
    // Long enough for the frame that takes up the flag and clears it, plus the 0.1 s wait of the
    // check it starts.
    game.Run(0.15);
    EXPECT_FALSE(game.shop().check);
    EXPECT_EQ(game.PopUps(), (Lines{{"NO REAWRD, CHECK LATER IN ", "1 MIN 0 Sec"}}));
}

TEST_F(CoinRewardTest, CollectingPaysTheAmountOnTheDialogOnScreenOnce) {
    game.ui().ShowReward(12, "Level 3 Done ");
    game.ui().ShowReward(17, "Daily Coins");  // replaces the first before it was answered
    EXPECT_EQ(game.Label("reward_amount"), "17C");
    ASSERT_TRUE(game.Tap("CollectCoins"));
    EXPECT_FALSE(game.Reward());
    // The purse starts at 50 and gains the 17 of the dialog on screen; the 12 of the replaced
    // dialog is not paid.
    EXPECT_EQ(game.Coins(), 67);
    EXPECT_EQ(game.Label("coin_txt"), "67");
    EXPECT_EQ(game.PopUps(), (Lines{{"YOU GOT ", "17C"}}));
    EXPECT_FALSE(game.Tap("CollectCoins")) << "the dialog is closed";
    EXPECT_EQ(game.Coins(), 67);
}

// A gift that falls due while something else is over the menu waits for the menu, still due,
// and is spent only when it opens there.
struct AwayFromTheMenu {
    const char* what;
    void (*enter)(ShopWorld&);
    void (*leave)(ShopWorld&);
    // Coins that leaving pays by itself. Collecting the other dialog adds 12, so the purse must
    // end at 50 + 12 + the gift.
    float paidOnLeaving;
};

const AwayFromTheMenu kAway[] = {
    {"the mini shop", [](ShopWorld& game) { ASSERT_TRUE(game.Tap("ShopButton")); },
     [](ShopWorld& game) { ASSERT_TRUE(game.Tap("ShopExitButton")); }, 0},
    {"another reward dialog", [](ShopWorld& game) { game.ui().ShowReward(12, "Level 3 Done "); },
     [](ShopWorld& game) { ASSERT_TRUE(game.Tap("CollectCoins")); }, 12},
    {"a run", [](ShopWorld& game) { ASSERT_TRUE(game.Tap("PlayButton")); },
     [](ShopWorld& game) {
         // Sets the state directly to end the run, then steps until the flow has returned to the
         // menu by itself.
         game.player().playerState(game::PlayerState::die);
         game.world().RunUntil([&] { return game.flow().gameState() == game::GameState::menu; }, 1);
     },
     0},
};

TEST(GiftAwayFromTheMenuTest, WaitsForTheMenuUnspent) {
    for (const AwayFromTheMenu& c : kAway) {
        SCOPED_TRACE(c.what);
        ShopWorld game;
        game.Start();
        const std::int32_t due = game::ShopManager::getFullTime() - 1;
        platform::Prefs::Current().SetInt(kDue, due);
        c.enter(game);
        game.shop().check = true;
        game.Run(0.5);
        // In the second case a dialog is open, but it is the level reward, so the heading is
        // compared and not just whether a dialog shows.
        EXPECT_NE(game.Reward() ? game.Label("reward_heading") : "", "Daily Coins");
        EXPECT_EQ(platform::Prefs::Current().GetInt(kDue), due) << "still due";

        c.leave(game);
        // The flag is not raised again: the check made while away is still waiting and must open
        // the gift on the first frame back.
        game.Step();
        ASSERT_TRUE(game.Reward());
        EXPECT_EQ(game.Label("reward_heading"), "Daily Coins");
        // The 500 s count from the moment the gift opens, not from the due time that passed while
        // the player was away.
        EXPECT_EQ(platform::Prefs::Current().GetInt(kDue), game::ShopManager::getFullTime() + 500);
        const int amount = std::stoi(game.Label("reward_amount"));
        ASSERT_TRUE(game.Tap("CollectCoins"));
        EXPECT_EQ(game.Coins(), 50 + c.paidOnLeaving + amount);
        game.Run(1);
        EXPECT_FALSE(game.Reward()) << "one gift";
    }
}

// The gift waits for the menu while the shop is open; the player leaves the shop and taps GIFT
// in one frame: the one gift opens, once.
TEST(GiftAwayFromTheMenuTest, LeavingTheShopAndTappingGiftInOneFrameOpensItOnce) {
    ShopWorld game;
    game.Start();
    platform::Prefs::Current().SetInt(kDue, game::ShopManager::getFullTime() - 1);
    ASSERT_TRUE(game.Tap("ShopButton"));
    game.shop().check = true;
    game.Run(0.5);
    ASSERT_FALSE(game.Reward());
    ASSERT_TRUE(game.Tap("ShopExitButton"));
    ASSERT_TRUE(game.Tap("GiftButton"));
    game.Step();
    ASSERT_TRUE(game.Reward());
    const int amount = std::stoi(game.Label("reward_amount"));
    ASSERT_TRUE(game.Tap("CollectCoins"));
    game.Run(1);
    EXPECT_FALSE(game.Reward()) << "one gift";
    EXPECT_EQ(game.Coins(), 50 + amount);
    const Lines popups = game.PopUps();
    ASSERT_EQ(popups.size(), 2u) << "the payment, and the wait for the next gift";
    EXPECT_EQ(popups[0], (Lines::value_type{"YOU GOT ", std::to_string(amount) + "C"}));
    EXPECT_EQ(popups[1].first, "NO REAWRD, CHECK LATER IN ");
}

// A gift that waits for the menu behind a level's reward dialog waits on through the doubling
// advert the player chose there, and opens once the advert has paid.
TEST(GiftAwayFromTheMenuTest, WaitsForTheDoublingAdvertToEnd) {
    ShopWorld game;
    game.Start();
    game.ui().ShowReward(12, "Level 3 Done ");
    platform::Prefs::Current().SetInt(kDue, game::ShopManager::getFullTime() - 1);
    game.shop().check = true;
    game.Run(0.5);
    ASSERT_EQ(game.Label("reward_amount"), "12C") << "the gift waits behind the level's reward";
    ASSERT_TRUE(game.Tap("double_coins"));
    game.Run(ShopWorld::kAdSeconds / 2);
    ASSERT_TRUE(game.ads().showing());
    EXPECT_FALSE(game.Reward()) << "no gift under the advert";
    game.WatchAdvert();
    EXPECT_EQ(game.Coins(), 50 + 24);
    EXPECT_TRUE(game.Reward());
    EXPECT_EQ(game.Label("reward_heading"), "Daily Coins");
}

// A game that ends between the grant and the dialog (Back from the menu) keeps the gift due:
// the next start opens it.
TEST(GiftQuitTest, AGameThatEndsBeforeTheGiftOpensKeepsItDue) {
    auto data = std::make_shared<testing_support::TempFolder>();
    std::int32_t due = 0;
    {
        ShopWorld game(AdServiceMode::ready, data);
        game.Start();
        due = game::ShopManager::getFullTime() - 1;
        platform::Prefs::Current().SetInt(kDue, due);
        ASSERT_TRUE(game.Tap("GiftButton"));
        game.Step();
    }
    EXPECT_EQ(platform::Prefs(platform::DataFolder(data->path())).GetInt(kDue), due);
    ShopWorld again(AdServiceMode::ready, data);
    again.Start(false);
    ASSERT_TRUE(again.Reward());
    EXPECT_EQ(again.Label("reward_heading"), "Daily Coins");
}

// Past 2038 the 32-bit due time wraps with the clock: still one gift per 500 s.
TEST(GiftPast2038Test, IsDueOnceEvery500Seconds) {
    ShopWorld game;
    platform::Clock::Set(2200000000);
    game.Start();  // the first gift, granted and collected at start-up
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(game.Tap("GiftButton"));
        game.Run(10);
        EXPECT_FALSE(game.Reward()) << press;
        ASSERT_EQ(game.PopUps().size(), 1u);
        EXPECT_EQ(game.PopUps()[0].first, "NO REAWRD, CHECK LATER IN ");
        game.Tap("close");
        game.Step();
    }
    EXPECT_EQ(game.Coins(), 50);
    platform::Clock::Set(2200000000 + 510);
    ASSERT_TRUE(game.Tap("GiftButton"));
    game.Run(0.2);
    EXPECT_TRUE(game.Reward()) << "due again 500 s on";
}

class DoublingTest : public ::testing::TestWithParam<AdServiceMode> {};

// Only a watched advert pays twice the amount. Without an advert the dialog stays; a failed one
// brings it back; a skipped one forgoes the reward.
TEST_P(DoublingTest, OnlyAWatchedAdvertPaysTwiceAndNoneThatCouldNotBeWatchedCostsTheReward) {
    const AdServiceMode mode = GetParam();
    ShopWorld game(mode);
    game.Start();
    const std::int32_t due = platform::Prefs::Current().GetInt(kDue);
    game.ui().ShowReward(12, "Daily Coins");
    ASSERT_TRUE(game.Tap("double_coins"));
    const Lines notShown{{"The Ads are Being Loaded", "Try Next Time"}};
    if (mode == AdServiceMode::none) {
        EXPECT_TRUE(game.Reward()) << "the dialog stays, and its reward with it";
        EXPECT_EQ(game.PopUps(), notShown);
        EXPECT_EQ(game.shop().Ad_Double_coins_amount, 0);
    } else {
        EXPECT_FALSE(game.Reward());
        EXPECT_EQ(game.shop().Ad_Double_coins_amount, 24);
        EXPECT_TRUE(game.PopUps().empty());
        game.WatchAdvert();
    }
    EXPECT_EQ(game.world().Logged("The ad did not finish due to an error."), mode == AdServiceMode::fail);
    EXPECT_EQ(platform::Prefs::Current().GetInt(kDue), due) << "the gift time is not given back";
    switch (mode) {
        case AdServiceMode::ready:
            EXPECT_EQ(game.Coins(), 74);
            EXPECT_EQ(game.PopUps(), (Lines{{"YOU GOT ", "24C"}, {"YOUR REWARD WAS DOUBLED", "CONGRATS"}}));
            EXPECT_FALSE(game.Reward());
            return;
        case AdServiceMode::skip:
            EXPECT_EQ(game.Coins(), 50);
            EXPECT_TRUE(game.PopUps().empty());
            EXPECT_FALSE(game.Reward());
            return;
        case AdServiceMode::fail:
            EXPECT_EQ(game.PopUps(), notShown);
            break;
        case AdServiceMode::none:
            break;
    }
    ASSERT_TRUE(game.Reward()) << "the reward is still there to collect";
    EXPECT_EQ(game.Label("reward_heading"), "Daily Coins");
    EXPECT_EQ(game.Label("reward_amount"), "12C");
    EXPECT_EQ(game.Coins(), 50);
    ASSERT_TRUE(game.Tap("CollectCoins"));
    EXPECT_EQ(game.Coins(), 62);
}

INSTANTIATE_TEST_SUITE_P(Modes, DoublingTest,
                         ::testing::Values(AdServiceMode::ready, AdServiceMode::none, AdServiceMode::skip,
                                           AdServiceMode::fail),
                         [](const auto& info) { return ShopWorld::ModeName(info.param); });

// A doubling advert fails after another dialog took the screen (a gift): that one stays, and
// the reward of the first is paid as it stood.
TEST(DoublingFailsTest, UnderAnotherDialogPaysTheSingleAmount) {
    ShopWorld game(AdServiceMode::fail);
    game.Start();
    game.ui().ShowReward(12, "Level 3 Done ");
    ASSERT_TRUE(game.Tap("double_coins"));
    game.ui().ShowReward(7, "Daily Coins");
    game.WatchAdvert();
    EXPECT_EQ(game.Coins(), 62);
    ASSERT_TRUE(game.Reward());
    EXPECT_EQ(game.Label("reward_amount"), "7C");
    EXPECT_EQ(game.PopUps(), (Lines{{"YOU GOT ", "12C"}, {"The Ads are Being Loaded", "Try Next Time"}}));
}

TEST(FirstGiftTest, TheFirstCheckEverFindsNoStoredTimeAndGrantsAtOnce) {
    ShopWorld game;
    game.Start(false);
    EXPECT_TRUE(game.Reward());
    EXPECT_EQ(game.Label("reward_heading"), "Daily Coins");
    const double grantedAt = platform::Clock::NowUnix();
    const std::int32_t due = platform::Prefs::Current().GetInt(kDue);
    // The due time is a whole second, while grantedAt has a fraction and is read after the grant,
    // so the two may differ from 500 by a little over a second.
    EXPECT_NEAR(due, grantedAt + 500, 1.5);
}

}  // namespace
