/*
 * Checks the gift countdown twice: the wording as a plain function of seconds, then the label in a
 * running shop, where the end of the wait must also make the gift button pay out.
 */
#include <gtest/gtest.h>

#include "platform/storage/Prefs.hpp"
#include "platform/widgets/Text.hpp"
#include "support/ShopWorld.hpp"
#include "ui/GiftTimer.hpp"

namespace {

using testing_support::ShopWorld;

TEST(GiftTimer, WaitReadsAsMinutesAndTwoDigitSeconds) {
    // Zero and below read as ready, and minutes never roll over into hours: 4503 is 75 * 60 + 3.
    const std::pair<long long, const char*> cases[] = {
        {-30, "READY"}, {0, "READY"}, {1, "0:01"}, {59, "0:59"}, {60, "1:00"}, {500, "8:20"}, {4503, "75:03"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::GiftTimer::WaitText(seconds), text) << seconds;
}

TEST(GiftTimer, TheGiftButtonCountsDownToTheNextGift) {
    ShopWorld game;
    game.Start();  // the first gift was granted at start-up
    const platform::Text* wait = game.scene().Find("gift_wait")->GetComponent<platform::Text>();
    const long long due = platform::Prefs::Current().GetInt("CoinRewardTime", 0);
    game.Step();
    // The expected text is worked out from the stored due time, so the test does not depend on how
    // long the wait is.
    EXPECT_EQ(wait->text, game::GiftTimer::WaitText(due - game::ShopManager::getFullTime()));
    EXPECT_NE(wait->text, "READY");
    game.Run(500);
    EXPECT_EQ(wait->text, "READY");
    ASSERT_TRUE(game.Tap("GiftButton"));
    game.Run(0.2);
    EXPECT_TRUE(game.Reward()) << "and ready means the gift is there";
}

}  // namespace
