/*
 * Checks the details shown beside a character in the shop: its name, its position dot, and whether
 * the purse covers the price. Each test selects a character or changes the purse, then steps a
 * frame before reading the widgets.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "support/ShopWorld.hpp"
#include "ui/ShopDetails.hpp"

namespace {

using testing_support::ShopWorld;

class ShopDetailsTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    game::ShopDetails& details() { return *game.ui().ChangeA_Obj->GetComponent<game::ShopDetails>(); }
    // Returns the index of the dot in the lit colour, or -1 when none is. It scans on after a
    // match so that a second lit dot fails the test.
    int LitDot() {
        int lit = -1;
        for (std::size_t i = 0; i < details().dots.size(); ++i) {
            if (details().dots[i]->color == details().dotLit) {
                EXPECT_EQ(lit, -1) << "one dot at a time";
                lit = static_cast<int>(i);
            }
        }
        return lit;
    }
    ShopWorld game;
};

TEST_F(ShopDetailsTest, NamesTheCharacterAndLightsItsDot) {
    EXPECT_EQ(details().dots.size(), content::Catalogue::Characters().charactors.size());
    const struct {
        const char* id;
        const char* name;
    } cases[] = {{"builder", "BUILDER"}, {"default", "CLASSIC"}, {"tycoon", "TYCOON"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        game.ShowInShop(c.id);
        game.Step();
        EXPECT_EQ(details().name->text, c.name);
        // Ties the dot's position to the character's own index, not merely to some dot being lit.
        EXPECT_EQ(LitDot(), ShopWorld::IndexOf(c.id));
    }
}

TEST_F(ShopDetailsTest, ThePriceSaysWhetherThePurseCoversIt) {
    game.ShowInShop("builder");  // 120 coins; the purse holds 50
    game.Step();
    EXPECT_EQ(game.shop().panelState(), "coin_btn");
    EXPECT_EQ(details().priceButton->color, details().unaffordable);
    // The price of 120 less the purse of 50.
    EXPECT_EQ(details().shortfall->text, "need 70 more");
    EXPECT_EQ(game.Label("coin_price_txt"), "120 C") << "the price itself reads as before";

    // The boundary case: a purse equal to the price counts as affordable, and the shortfall text
    // empties.
    game.SetCoins(120);  // exactly enough
    game.Step();
    EXPECT_EQ(details().priceButton->color, details().affordable);
    EXPECT_EQ(details().shortfall->text, "");
}

}  // namespace
