/*
 * Checks the coin counter's animation by stepping a whole ShopWorld and sampling what is on screen
 * after each frame. Two totals are followed: the purse, which changes at once and is what the coin
 * label reads, and the rolling count, which catches up as coins land. The tests collect rewards
 * through the dialog's own button, so payment, flight and count run together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "support/ShopWorld.hpp"
#include "ui/CoinCounter.hpp"

namespace {

using testing_support::ShopWorld;

class CoinCounterTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    game::CoinCounter& counter() { return *game.ui().coinShow; }
    std::string Rolling() { return counter().rolling->text; }
    // Counts coins by whether they are active, since the counter's list also holds coins that are
    // not in flight.
    int FlyingCoins() {
        int n = 0;
        for (const auto& coin : counter().coins) n += coin->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void Collect(int amount) {
        game.ui().ShowReward(amount, "Level 1 Done ");
        ASSERT_TRUE(game.Tap("CollectCoins"));
    }
    float CounterScale() { return game.ui().Coin_obj->transform().localScale().x; }

    ShopWorld game;
};

TEST_F(CoinCounterTest, APaymentFliesInAndCountsUpWhileTheLabelHoldsThePurse) {
    // Both centres are taken before the payment, so the coins are measured against fixed points
    // whatever moves later.
    const glm::vec2 dialog = counter().source->rect().center(), purse = counter().target->rect().center();
    Collect(12);
    EXPECT_EQ(game.Label("coin_txt"), "62") << "the label says the purse at once";
    EXPECT_TRUE(counter().counting());
    EXPECT_FALSE(game.ui().coin_txt->enabled());
    EXPECT_EQ(Rolling(), "50") << "while the count starts where the counter stood";

    std::vector<int> shown;
    float closest = 1e9f, swell = 1;
    bool leftTheDialog = false;
    for (int frame = 0; frame < 90 && counter().counting(); ++frame) {
        game.Step();
        // Read after the step, so the list also holds the frame in which the count ends.
        shown.push_back(std::stoi(Rolling()));
        swell = std::max(swell, CounterScale());
        for (const auto& coin : counter().coins) {
            if (!coin->activeInHierarchy()) continue;
            const glm::vec2 at = coin->GetComponent<platform::RectTransform>()->rect().center();
            // Set once a coin is seen within 200 units of the dialog's centre, which ties the
            // start of the flight to the dialog.
            leftTheDialog |= glm::distance(at, dialog) < 200;
            closest = std::min(closest, glm::distance(at, purse));
        }
        if (frame == 20) {
            EXPECT_GT(FlyingCoins(), 1) << "coins are in the air together";
        }
    }
    EXPECT_FALSE(counter().counting()) << "landed within a second and a half";
    EXPECT_TRUE(leftTheDialog);
    EXPECT_LT(closest, 80) << "and came down on the counter's coin";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the count only goes up";
    std::set<int> between;
    for (int n : shown) {
        // Both ends are left out: only 51 to 61 count as between, so a jump straight from 50 to 62
        // would leave the set empty.
        if (n > 50 && n < 62) between.insert(n);
    }
    EXPECT_GE(between.size(), 4u) << "through the numbers between, a coin at a time";
    EXPECT_GT(swell, 1.15f) << "the counter swells as coins land";

    // The label returns and the counter's scale settles only after the count is over, hence the
    // extra half second.
    game.Run(0.5);
    EXPECT_TRUE(game.ui().coin_txt->enabled());
    EXPECT_FALSE(counter().rolling->enabled());
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_FLOAT_EQ(CounterScale(), 1);
}

TEST_F(CoinCounterTest, SpendingShowsAtOnceAndAPaymentDuringACountCarriesOn) {
    // The purse starts at 50, so taking 20 leaves the 30 expected below.
    ASSERT_EQ(game.player().GetCoins(20), 20);
    EXPECT_FALSE(counter().counting());
    EXPECT_FLOAT_EQ(counter().shown(), 30);

    Collect(10);
    game.Run(0.7);  // some coins have landed
    const float midway = counter().shown();
    EXPECT_GT(midway, 30);
    // Paid while the first count is still running; the final total is 30 + 10 + 100 = 140.
    Collect(100);
    EXPECT_FLOAT_EQ(counter().shown(), midway) << "no jump back to the old total";
    game.Run(2);
    EXPECT_FALSE(counter().counting());
    EXPECT_FLOAT_EQ(counter().shown(), 140);
    EXPECT_EQ(game.Label("coin_txt"), "140");
}

}  // namespace
