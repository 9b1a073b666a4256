/*
 * Checks when the daily gift opens and how its amount is drawn. The gift is due once the stored
 * CoinRewardTime is no later than the shop's full time, and opening it moves that time 500 ahead.
 * The first two tests touch play in the short gap between the loading panel going and the gift
 * check, and make sure nothing appears over the run. The last one replays first starts under
 * different clocks and compares the draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using game::GameState;
using game::PlayerState;

// Reads 0 when nothing is stored, which counts as due.
std::int32_t Due() { return platform::Prefs::Current().GetInt("CoinRewardTime", 0); }
float Coins() { return platform::Prefs::Current().GetFloat("COINS", 0); }
// Needs a reward dialog with its amount set: std::stoi throws on the placeholder that Label
// returns for an unknown field.
int Amount() { return std::stoi(GameRun::Label("reward_amount")); }

// A first start where PLAY is tapped as the loading panel goes, before the gift check opens
// its dialog: the gift waits, still due, for the menu that ends the run.
class GiftAsARunStarts : public ::testing::TestWithParam<bool> {};

TEST_P(GiftAsARunStarts, WaitsForTheMenuAndIsNotSpent) {
    const bool win = GetParam();
    GameRun run(app::AdMode::none);
    // Must come before Save, so the level 4 record lands in this run's folder, and both before
    // Start, which loads from it.
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::Save(game::Player_Data(4));
    run.Start();
    // Stops in the first frame without the panel, before the gift check, so StartLevel finds no
    // dialog and goes straight to play.
    ASSERT_TRUE(run.RunUntil([] { return !GameRun::Visible("loading"); }, 6));
    run.StartLevel();
    // Long enough for the gift check to come round while the level is being played.
    run.Run(0.5);
    EXPECT_EQ(GameRun::gameState(), GameState::play);
    EXPECT_FALSE(GameRun::Visible("Reward_Obj")) << "no dialog over the run";
    EXPECT_LE(Due(), game::ShopManager::getFullTime()) << "the gift is still due";

    if (win) {
        const auto street = game::GameManager::_instance->Map->environment;
        const float finishZ = street->children().back()->transform().position().z;
        // Two units short of the last street piece, so a short walk wins the level without playing
        // all of it.
        game::PlayerController::_instance->transform().SetPosition(glm::vec3(0, 1, finishZ - 2));
        run.Hold();
        ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 5));
        run.Release();
    } else {
        platform::GameObject& enemy = run.PutEnemyAhead();
        ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
        platform::Destroy(enemy);
    }
    EXPECT_FALSE(GameRun::Visible("Reward_Obj"));
    // No one answers the second chance after a loss; the limit leaves time for it to run out.
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::menu; }, 9));
    ASSERT_TRUE(GameRun::Visible("Reward_Obj")) << "in the frame the menu is back";
    // Read before either dialog is collected. With 50 held, 12 for the level and a gift of 20, the
    // last line expects 82; after a loss `paid` stays 0.
    const float before = Coins();
    int paid = 0;
    if (win) {
        EXPECT_EQ(GameRun::Label("reward_heading"), "Level 4 Done ");
        paid = Amount();
        ASSERT_TRUE(run.Tap("CollectCoins"));
        // The level's reward comes first; the gift takes its place one frame after that is
        // collected.
        run.Step();
        ASSERT_TRUE(GameRun::Visible("Reward_Obj")) << "the gift follows the level's reward";
    }
    EXPECT_EQ(GameRun::Label("reward_heading"), "Daily Coins");
    // Equal only because the dialog opened in the frame just stepped; a second later the full time
    // would have moved on.
    EXPECT_EQ(Due(), game::ShopManager::getFullTime() + 500) << "spent as it opens";
    const int gift = Amount();
    EXPECT_GE(gift, 5);
    EXPECT_LE(gift, 39);
    ASSERT_TRUE(run.Tap("CollectCoins"));
    EXPECT_EQ(Coins(), before + paid + gift);
}

INSTANTIATE_TEST_SUITE_P(RunEnds, GiftAsARunStarts, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Won" : "Lost"); });

// PLAY touched as the loading panel goes, with no gift due: the check's "not yet" belongs to the
// menu, and is not shown over the run (where a finger held on it would not walk).
TEST(GiftNotDueAsARunStarts, SaysNothingOverTheRun) {
    GameRun run;
    run.Start();
    // Due 400 seconds ahead, far beyond the few seconds this test plays, and set before the gift
    // check reads it.
    platform::Prefs::Current().SetInt("CoinRewardTime",
                                      static_cast<std::int32_t>(game::ShopManager::getFullTime() + 400));
    ASSERT_TRUE(run.RunUntil([] { return !GameRun::Visible("loading"); }, 6));
    run.StartLevel();
    run.Run(0.5);
    EXPECT_EQ(GameRun::gameState(), GameState::play);
    EXPECT_TRUE(game::UIManager::_instance->PopUpTexts().empty());
}

// What the first start draws after start-up: the gift and the generator's next numbers.
struct Draws {
    int gift = 0;
    // Gifts span only 35 amounts, so two seeds may give the same one; the next two numbers tell
    // the generators apart.
    std::uint32_t next[2] = {};
    bool operator==(const Draws& o) const {
        return gift == o.gift && next[0] == o.next[0] && next[1] == o.next[1];
    }
};

Draws FirstStart(std::int64_t now, int heldBefore) {
    // Leaves the generator in a state chosen by the caller, which Start has to replace for the
    // draws to repeat.
    platform::Random::InitState(heldBefore);
    GameRun run;
    run.options().now = now;
    run.Start();
    run.RunPastStartUp();
    Draws d;
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(GameRun::Visible("Reward_Obj"));
    d.gift = Amount();
    for (std::uint32_t& n : d.next) n = platform::Random::NextU32();
    return d;
}

TEST(LaunchSeed, TheFirstGiftFollowsTheLaunchClockAndASetClockRepeatsIt) {
    const std::int64_t clocks[] = {1766400000, 1766400001, 1766403600, 1770000000, 1800000000, 2000000000};
    std::set<int> gifts;
    for (const std::int64_t now : clocks) {
        SCOPED_TRACE(now);
        const Draws first = FirstStart(now, 1);
        // The same clock with another earlier state, 2 in place of 1, must give equal draws.
        EXPECT_EQ(FirstStart(now, 2), first) << "whatever the generator held before";
        gifts.insert(first.gift);
    }
    // Not six, because different seeds may still land on the same amount.
    EXPECT_GE(gifts.size(), 3u) << "not the same gift on every launch";
}

}  // namespace
