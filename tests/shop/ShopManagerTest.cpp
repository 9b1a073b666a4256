/*
 * Drives the character shop and checks paging, the panel for each entry, buying with coins or
 * adverts, selecting, and what remains after a restart or a failed save. The catalogue gives an
 * entry's price and way of buying, the saved outfit record says what is owned and selected, and
 * the panel state follows from both. Buying adds to the owned list without changing the selected
 * character; selecting is a separate step that saves at once. Most tests tap buttons as a player
 * would, and a few call the ShopManager directly where no button offers the action.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/SaveRecordTable.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "player/CoinText.hpp"
#include "shop/ShopManager.hpp"
#include "support/FaultyFileSystem.hpp"
#include "support/ShopWorld.hpp"

namespace {

using platform::AdServiceMode;
using testing_support::ShopWorld;

using Lines = std::vector<std::pair<std::string, std::string>>;

// at() throws for an index outside the list, and a negative index becomes a huge one in the cast,
// so an unknown ID fails the test instead of reading past the end.
const game::Charactor& Catalogued(const std::string& id) {
    return content::Catalogue::Characters().charactors.at(static_cast<std::size_t>(ShopWorld::IndexOf(id)));
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    // Looking up whether an entry is owned logs "True" or "False", so this sum grows when the
    // panel is redrawn and stays still when a tap does nothing.
    std::size_t OwnedLookups() { return game.LogCount("True") + game.LogCount("False"); }
    // Returns the bare pointer, because the player wears the catalogue's own mesh object and
    // identity is enough to tell which character it is.
    const platform::Mesh* Worn() { return game.player().playerSkinnedMeshRenderer->sharedMesh().get(); }

    ShopWorld game;
};

TEST_F(ShopTest, OpensOnTheSecondEntryAndPagesWithinTheCatalogueWithoutWrapping) {
    ASSERT_TRUE(game.Tap("ShopButton"));
    EXPECT_EQ(game.shop().currOnDisplayIndex, 1);
    EXPECT_EQ(Worn(), Catalogued(game.shop().characterDB.charactors[1].ID).mesh.get())
        << "the shop wears the entry on display";
    EXPECT_TRUE(game.Visible("ChangeA_Obj"));
    EXPECT_TRUE(game.Visible("Coin_obj"));
    EXPECT_FALSE(game.Visible("Menu_obj"));

    game.Tap("PreviousButton");
    EXPECT_EQ(game.shop().currOnDisplayIndex, 0);
    // The index is already 0 here, so the count is taken just before a tap that must have no
    // effect.
    const std::size_t lookups = OwnedLookups();
    game.Tap("PreviousButton");
    EXPECT_EQ(game.shop().currOnDisplayIndex, 0);
    EXPECT_EQ(OwnedLookups(), lookups) << "nothing is redrawn when the index does not move";

    const int last = static_cast<int>(game.shop().characterDB.charactors.size()) - 1;
    while (game.shop().currOnDisplayIndex < last) game.Tap("NextButton");
    const std::size_t atEnd = OwnedLookups();
    game.Tap("NextButton");
    EXPECT_EQ(game.shop().currOnDisplayIndex, last);
    EXPECT_EQ(OwnedLookups(), atEnd);
}

TEST_F(ShopTest, ThePanelShowsWhatEachEntryOffers) {
    struct Case {
        const char* id;
        const char* panel;
        const char* price;  // coin_price_txt, when the coin button shows
    };
    // "chef" can be selected without buying although the saved list of a new player holds just
    // "default", so being selectable does not mean being in that list. Of the rest, the buy method
    // picks the coin or the advert button.
    const Case cases[] = {
        {"default", "selected_txt", nullptr},  // owned and worn
        {"chef", "select_btn", nullptr},       // always owned
        {"runner", "coin_btn", "50 C"},       {"builder", "coin_btn", "120 C"}, {"doctor", "ad_btn", nullptr},
    };
    for (const Case& c : cases) {
        game.ShowInShop(c.id);
        EXPECT_EQ(game.shop().panelState(), c.panel) << c.id;
        // The lock shows exactly on the entries that still have to be bought, whether with coins
        // or by advert.
        const bool lockShown = game.panel().locked->activeSelf();
        EXPECT_EQ(lockShown, std::string(c.panel) == "coin_btn" || std::string(c.panel) == "ad_btn") << c.id;
        if (c.price) {
            EXPECT_EQ(game.Label("coin_price_txt"), c.price) << c.id;
        }
    }
}

TEST_F(ShopTest, APurseHoldingExactlyThePriceUnlocksWithoutSelecting) {
    // The boundary case: a purse of 50 against a price of 50 is enough and leaves 0.
    game.SetCoins(50);
    game.ShowInShop("runner");
    ASSERT_TRUE(game.Tap("coin_btn"));
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_EQ(game.Label("coin_txt"), "0");
    EXPECT_EQ(game.Owned(), (std::vector<std::string>{"default", "runner"}));
    EXPECT_EQ(game.shop().panelState(), "select_btn");
    // The unlocked entry is offered for selection, but the record still names the old outfit.
    EXPECT_EQ(game.Outfit().currentCharactorId, "default");
    EXPECT_FALSE(game.Tap("coin_btn")) << "the coin button is gone after the unlock";
}

TEST_F(ShopTest, TooFewCoinsChangeNothingButSayWhy) {
    // One coin short of the builder's price of 120.
    game.SetCoins(119);
    game.ShowInShop("builder");
    ASSERT_TRUE(game.Tap("coin_btn"));
    EXPECT_EQ(game.PopUps(), (Lines{{"OPS", "Looks like you need more coins"}}));
    EXPECT_EQ(game.Coins(), 119);
    EXPECT_EQ(game.Owned(), std::vector<std::string>{"default"});
    EXPECT_EQ(game.shop().panelState(), "coin_btn");
}

TEST_F(ShopTest, SelectingWearsTheCharacterWavesAndSavesAtOnce) {
    game.ShowInShop("chef");
    ASSERT_TRUE(game.Tap("select_btn"));
    EXPECT_EQ(game.Outfit().currentCharactorId, "chef");
    EXPECT_EQ(game.player().charactorId, "chef");
    EXPECT_EQ(game.shop().panelState(), "selected_txt");
    EXPECT_TRUE(game.player().anim->GetTrigger("wave"));
    EXPECT_EQ(Worn(), Catalogued("chef").mesh.get());

    // Browsing elsewhere and leaving puts the selected outfit back, on the menu.
    game.ShowInShop("punk");
    // An entry is worn as soon as it is on display, without a tap on select_btn, so the mesh alone
    // does not tell which character is selected.
    EXPECT_EQ(Worn(), Catalogued("punk").mesh.get());
    ASSERT_TRUE(game.Tap("ShopExitButton"));
    EXPECT_EQ(Worn(), Catalogued("chef").mesh.get());
    EXPECT_TRUE(game.Visible("Menu_obj"));
    EXPECT_TRUE(game.Visible("Coin_obj"));
    EXPECT_EQ(game.Label("Level"), "1");
    EXPECT_FALSE(game.Visible("ChangeA_Obj"));
}

TEST(ShopRestartTest, TheSelectedCharacterIsWornAfterARestart) {
    // Both worlds share this folder, and the inner scope ends the first before the second starts,
    // as a restart would. The second can then learn of the choice from what the first saved.
    auto data = std::make_shared<testing_support::TempFolder>();
    {
        ShopWorld first(AdServiceMode::ready, data);
        first.Start();
        first.ShowInShop("chef");
        first.Tap("select_btn");
    }
    ShopWorld second(AdServiceMode::ready, data);
    second.Start();
    EXPECT_EQ(second.player().charactorId, "chef");
    EXPECT_EQ(second.player().playerSkinnedMeshRenderer->sharedMaterial(), Catalogued("chef").mat);
}

TEST(ShopFreeTest, AFreeCharacterNotOwnedIsOfferedAtItsPriceAndZeroAlwaysUnlocks) {
    auto data = std::make_shared<testing_support::TempFolder>();
    // The record is saved before a ShopWorld exists, and SaveCharactorData takes no path, so the
    // current folder has to be set first.
    platform::DataFolder::SetCurrent(platform::DataFolder(data->path()));
    game::CharactorData record;
    // An empty dictionary takes "default" out of the owned list, so that the character can be
    // shown as one still to be bought.
    record.ownedCharactors = platform::StringDictionary();
    record.addRecentlyPurchased("chef");
    record.currentCharactorId = "chef";
    game::DataManager::SaveCharactorData(record);

    ShopWorld game(AdServiceMode::ready, data);
    game.Start();
    game.SetCoins(0);
    game.ShowInShop("default");
    // Free has no button of its own: an entry that is not owned goes through the coin button at a
    // price of 0.
    EXPECT_EQ(game.shop().panelState(), "coin_btn");
    EXPECT_TRUE(game.panel().locked->activeSelf());
    EXPECT_EQ(game.Label("coin_price_txt"), "0 C");
    ASSERT_TRUE(game.Tap("coin_btn"));
    EXPECT_EQ(game.Owned(), (std::vector<std::string>{"chef", "default"}));
    EXPECT_EQ(game.shop().panelState(), "select_btn");
    EXPECT_TRUE(game.PopUps().empty());
}

// A price of 0 is paid like any other: through the purse, which refuses when it holds less.
TEST_F(ShopTest, EveryPriceIsPaidThroughThePurse) {
    // In the second row a purse of -5 is below the price of 0, so even the entry that costs
    // nothing is refused and the purse stays at -5.
    const struct {
        const char* id;  // "default" costs 0, "runner" 50
        float purse;
        bool unlocks;
        float left;
    } cases[] = {
        {"default", 0, true, 0},
        {"default", -5, false, -5},
        {"runner", 50, true, 0},
        {"runner", 49, false, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.purse));
        // Each row starts from a record that owns just "chef"; otherwise the unlock in the first
        // row would make "default" look bought in the second.
        game::DataManager::SaveCharactorData(testing_support::Outfit({"chef"}, "chef"));
        game.SetCoins(c.purse);
        // Pop-ups pile up over the rows, so each row is judged by how many it adds.
        const std::size_t popups = game.PopUps().size();
        game.shop().BuyWithCoins(c.id);
        EXPECT_EQ(game.Coins(), c.left);
        EXPECT_EQ(game.Label("coin_txt"), game::CoinText(c.left));
        EXPECT_EQ(game.Outfit().isCharactorOwned(c.id), c.unlocks);
        if (c.unlocks) {
            EXPECT_EQ(game.PopUps().size(), popups);
        } else {
            ASSERT_EQ(game.PopUps().size(), popups + 1);
            EXPECT_EQ(game.PopUps().back(),
                      (std::pair<std::string, std::string>("OPS", "Looks like you need more coins")));
        }
    }
}

// The unlock is saved before the coins are taken: when it cannot be saved, they stay.
TEST_F(ShopTest, APurchaseThatCannotBeSavedCostsNothing) {
    for (const std::string fault : {"CreateTemp", "WriteAll", "Rename", "unreadable outfit file"}) {
        SCOPED_TRACE(fault);
        const std::string outfit = game.data()->File("Char.fun");
        testing_support::FaultyFileSystem fs;
        if (fault == "unreadable outfit file") {
            // A directory under the file's name makes the path exist while it cannot be read as a
            // file, so loading the record fails rather than finding none.
            std::filesystem::remove(outfit);
            std::filesystem::create_directory(outfit);
        } else {
            // The fresh record is written while the working file system is still in use, so that
            // the fault meets the purchase's own save and not this preparation.
            game::DataManager::SaveCharactorData(game::CharactorData());
            fs.FailEvery(fault);
        }
        platform::DataFolder::SetCurrent(platform::DataFolder(game.data()->path(), fs));
        game.SetCoins(80);
        game.shop().BuyWithCoins("runner");
        EXPECT_EQ(game.Coins(), 80);
        EXPECT_EQ(game.Label("coin_txt"), "80");
        ASSERT_FALSE(game.PopUps().empty());
        EXPECT_EQ(game.PopUps().back(),
                  (std::pair<std::string, std::string>("OPS", "Could not save, your coins are kept")));
        // Returns to the real file system so that the record read next is what is on disk, and so
        // that fs is no longer current when it goes out of scope.
        platform::DataFolder::SetCurrent(platform::DataFolder(game.data()->path()));
        EXPECT_FALSE(game.Outfit().isCharactorOwned("runner"));
        // Removes either the file or the directory that a case left under this name.
        std::filesystem::remove_all(outfit);
    }
}

class ShopAdvertTest : public ::testing::TestWithParam<AdServiceMode> {};

TEST_P(ShopAdvertTest, OnlyAWatchedBuyAdvertUnlocksTheCharacterItWasStartedFor) {
    const AdServiceMode mode = GetParam();
    ShopWorld game(mode);
    game.Start();
    game.ShowInShop("doctor");
    ASSERT_TRUE(game.Tap("ad_btn"));
    EXPECT_EQ(game.LogCount("BuyWithAds"), 1u);
    if (mode == AdServiceMode::none) {
        EXPECT_EQ(game.PopUps(), (Lines{{"The Ads are Being Loaded", "Try Next Time"}}));
        // No advert started, so no character is remembered for one, and the rest of the test does
        // not apply.
        EXPECT_FALSE(game.shop().adCharactorId);
        return;
    }
    EXPECT_EQ(game.shop().adCharactorId, "doctor");
    // The character is fixed when the advert starts. Moving the display on by one shows that the
    // reward goes to "doctor" and not to whatever entry is showing when the advert ends.
    game.shop().ScrollCharactors(1);  // another entry is on display when the advert ends
    game.WatchAdvert();
    const bool watched = mode == AdServiceMode::ready;
    EXPECT_EQ(game.Owned(), watched ? (std::vector<std::string>{"default", "doctor"})
                                    : std::vector<std::string>{"default"});
    EXPECT_EQ(game.shop().currOnDisplayIndex, ShopWorld::IndexOf("doctor") + 1);
    // Just the failed advert leaves a warning; a skipped one ends without a word and without the
    // character.
    const auto warnings = std::count_if(platform::Log::Captured().begin(), platform::Log::Captured().end(),
                                        [](const auto& e) { return e.level == platform::LogLevel::Warning; });
    EXPECT_EQ(warnings, mode == AdServiceMode::fail ? 1 : 0);
    EXPECT_EQ(game.world().Logged("The ad did not finish due to an error."), mode == AdServiceMode::fail);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShopAdvertTest,
                         ::testing::Values(AdServiceMode::ready, AdServiceMode::none, AdServiceMode::skip,
                                           AdServiceMode::fail),
                         [](const auto& info) { return ShopWorld::ModeName(info.param); });

TEST_F(ShopTest, TwoWatchedBuyAdvertsForOneCharacterOwnItOnce) {
    game.ShowInShop("neon");
    ASSERT_TRUE(game.Tap("ad_btn"));
    game.WatchAdvert();
    EXPECT_EQ(game.shop().panelState(), "select_btn");
    game.Run(1.5);  // the placement loads again after the advert
    // The panel now offers select_btn instead of the advert button, so the second advert is
    // started by a direct call.
    game.shop().WacthAdToBuy("neon");
    ASSERT_TRUE(game.ads().showing());
    game.WatchAdvert();
    // Unlocking an ID that is already owned leaves the list as it was, with no second entry.
    EXPECT_EQ(game.Owned(), (std::vector<std::string>{"default", "neon"}));
}

}  // namespace
