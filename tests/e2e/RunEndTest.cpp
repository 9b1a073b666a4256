/*
 * Follows a run to both of its ends, the win and the death, and checks when each state, label and
 * saved value changes. Times are read from the game's own clock and from its log. A win saves the
 * next level at once and shows the reward in the menu later; a death first goes through the
 * second-chance countdown and leaves the level as it was. Both ways end with the street gone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/DataFolder.hpp"
#include "player/PlayerController.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using game::GameState;
using game::PlayerState;

// A change is only noticed at a frame's end, so a time may be off by one frame at 60 per second.
// The small extra absorbs rounding.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

// Empty when no street is built, which the tests use to see that a run was cleared away.
platform::Ref<platform::GameObject> Street() { return game::GameManager::_instance->Map->environment; }

// The finish is the street's last child. Call this only while a street stands.
float FinishZ() { return Street()->children().back()->transform().position().z; }

// The largest level is its own next: no label wraps to a negative number, and the reward
// names the level that was won.
struct WinCase {
    int level;
    // One more than the level, except at INT_MAX, where adding one would overflow and the level
    // stays.
    int next;
};

class Winning : public ::testing::TestWithParam<WinCase> {};

TEST_P(Winning, SavesTheNextLevelAtOnceAndRewardsInTheMenuFiveSecondsLater) {
    const int level = GetParam().level;
    const int next = GetParam().next;
    GameRun run;
    // The folder must be made current before the save, and both must come before Start, so that
    // the game loads this level as its own.
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::Save(game::Player_Data(level));
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    ASSERT_TRUE(Street());
    EXPECT_EQ(GameRun::Label("currectLevel"), std::to_string(level));
    EXPECT_EQ(GameRun::Label("nextLevel"), std::to_string(next));
    auto* player = game::PlayerController::_instance;
    // Past the blocks: only the finish is under test here.
    if (level > 1) player->transform().SetPosition(glm::vec3(0, 1, FinishZ() - 2));

    run.Hold();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 10));
    const double won = GameRun::Now();
    // RunUntil stops on the frame where the state changes, so the logged time must match exactly,
    // with no tolerance.
    EXPECT_EQ(run.LoggedAt("win"), won);
    // Read back from disk while the celebration still runs: a player who quits now keeps the win.
    EXPECT_EQ(game::DataManager::Load()->level, next);
    run.Release();

    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::menu; }, 6));
    EXPECT_NEAR(GameRun::Now() - won, 5, kFrame);
    EXPECT_TRUE(GameRun::Visible("Reward_Obj"));
    EXPECT_EQ(GameRun::Label("reward_heading"), "Level " + std::to_string(level) + " Done ");
    const std::string amount = GameRun::Label("reward_amount");
    ASSERT_EQ(amount.back(), 'C');
    // The label ends in a C, as in "12C", which is cut off before the number is read.
    const int coins = std::stoi(amount.substr(0, amount.size() - 1));
    EXPECT_GE(coins, 5);
    EXPECT_LE(coins, 19);
    EXPECT_EQ(GameRun::Label("Level"), std::to_string(next));
    // The street and the player are checked one frame after the menu state appears, not on the
    // same frame.
    run.Step();
    EXPECT_FALSE(Street());
    EXPECT_EQ(GameRun::playerState(), PlayerState::prepare);
    EXPECT_EQ(player->transform().position(), glm::vec3(0, 1, 0));
}

// Level 1 is walked in full, while the others start two units before the finish. The last lambda
// names the cases Level1, Level4 and Level2147483647, since test names allow no spaces or signs.
INSTANTIATE_TEST_SUITE_P(Levels, Winning,
                         ::testing::Values(WinCase{1, 2}, WinCase{4, 5}, WinCase{INT_MAX, INT_MAX}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(Dying, WithoutAdvertCountsTenToOneThenDiesAndReturnsToTheMenu) {
    GameRun run(app::AdMode::none);
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    platform::GameObject& enemy = run.PutEnemyAhead();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    // The hit has been counted, so the enemy is removed and only the countdown decides what
    // follows.
    platform::Destroy(enemy);
    const double contact = run.LoggedAt("Death");
    EXPECT_EQ(contact, GameRun::Now());
    EXPECT_EQ(run.LoggedAt("PREDEATH"), contact);

    double shownOne = 0;
    for (int i = 10; i >= 1; --i) {
        const std::string number = std::to_string(i);
        ASSERT_TRUE(run.RunUntil([&] { return run.LoggedAt(number, contact) >= 0; }, 3)) << number;
        // Ten shows two seconds after the hit and each number half a second after the last: 8 at 2
        // + 0.5 * 2 = 3 seconds, 1 at 6.5.
        EXPECT_NEAR(GameRun::Now() - contact, 2 + 0.5 * (10 - i), kFrame) << number;
        EXPECT_EQ(GameRun::gameState(), GameState::reviveMode);
        EXPECT_TRUE(GameRun::Visible("secondChange_obj"));
        EXPECT_EQ(GameRun::Label("countDown"), number);
        if (i == 8) {
            // No advert ready: the pop-up says so and the count goes on.
            ASSERT_TRUE(run.Tap("ReviveButton"));
            EXPECT_EQ(run.CountLogged("WATCHING AD"), 0);
            EXPECT_EQ(game::UIManager::_instance->PopUpTexts(),
                      (std::vector<std::pair<std::string, std::string>>{
                          {"The Ads are Being Loaded", "Try Next Time"}}));
        }
        // Overwritten on each pass, so after the loop it holds the time at which 1 was shown.
        shownOne = GameRun::Now();
    }
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::die; }, 1));
    const double died = GameRun::Now();
    EXPECT_NEAR(died - shownOne, 0.5, kFrame);
    EXPECT_EQ(GameRun::gameState(), GameState::over);
    EXPECT_TRUE(GameRun::Visible("Die_obj"));
    // The count ends at one: death takes the place of a zero.
    EXPECT_EQ(run.CountLogged("0"), 0);

    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == GameState::menu; }, 1));
    EXPECT_NEAR(GameRun::Now() - died, 0.7, kFrame);
    EXPECT_FALSE(GameRun::Visible("Reward_Obj"));
    run.Step();
    EXPECT_FALSE(Street());
    // Dying costs no progress and earns none.
    EXPECT_EQ(game::DataManager::Load()->level, 1);
    EXPECT_TRUE(game::UIManager::_instance->PopUpTexts().empty())
        << "the message went with its second chance";
}

}  // namespace
