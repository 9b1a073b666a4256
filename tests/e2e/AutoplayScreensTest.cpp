#include <gtest/gtest.h>

#include "app/Autoplay.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "player/PlayerController.hpp"

namespace {

using e2e::GameRun;
using game::PlayerState;

// The built-in player on the real main scene, level 1, hit by an "enemy" volume put around it
// as soon as it walks: it asks for the revive advert, and what follows depends on the advert.
struct ReviveCase {
    app::AdMode ads;
    bool won;
    int revives;
};

class AutoplayRevive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(AutoplayRevive, AsksForTheAdvertAndPlaysOnOrLoses) {
    const ReviveCase c = GetParam();
    GameRun run(c.ads, 1);
    run.options().autoplay = true;
    run.options().levels = 1;
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::alive; }, 10));
    run.PutEnemyZoneAround();
    ASSERT_TRUE(run.RunUntil([&] { return run.session().quitRequested(); }, 60));

    const app::Autoplay& player = *run.session().autoplay();
    ASSERT_EQ(player.table().rows().size(), 1u) << player.table().Text();
    const app::LevelRow& row = player.table().rows()[0];
    EXPECT_EQ(row.level, 1);
    EXPECT_EQ(row.won, c.won);
    EXPECT_EQ(row.contacts, 1);
    EXPECT_EQ(row.revives, c.revives);
    EXPECT_EQ(game::GameManager::_instance->data.level, c.won ? 2 : 1);
    // Every dialog and pop-up was answered before the row was written.
    EXPECT_FALSE(GameRun::Visible("Reward_Obj"));
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Adverts, AutoplayRevive,
                         ::testing::Values(ReviveCase{app::AdMode::ready, true, 1},
                                           ReviveCase{app::AdMode::none, false, 0},
                                           ReviveCase{app::AdMode::skip, false, 0}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) {
                             switch (info.param.ads) {
                                 case app::AdMode::ready:
                                     return std::string("Ready");
                                 case app::AdMode::none:
                                     return std::string("None");
                                 case app::AdMode::skip:
                                     return std::string("Skip");
                                 case app::AdMode::fail:
                                     return std::string("Fail");
                             }
                             return std::string("Other");
                         });

// From a first start: the daily gift is collected and its pop-up closed, three levels are won
// in a row, and the purse ends with the gift and the three rewards in it.
TEST(AutoplayLevels, PlaysLevelsInARowCollectingEveryReward) {
    GameRun run;
    run.options().autoplay = true;
    run.options().levels = 3;
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return run.session().quitRequested(); }, 200));
    const app::Autoplay& player = *run.session().autoplay();
    const auto& rows = player.table().rows();
    ASSERT_EQ(rows.size(), 3u) << player.table().Text();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].level, i + 1);
        EXPECT_TRUE(rows[i].won);
    }
    // 50 to start with, a gift of 5 to 39, then 5 to 19 for each level.
    EXPECT_GE(rows[2].coins, 50 + 5 + 3 * 5);
    EXPECT_LE(rows[2].coins, 50 + 39 + 3 * 19);
    EXPECT_GT(rows[1].coins, rows[0].coins);
    EXPECT_EQ(run.CountLogged("SHOW POPUP"), 4);  // one "YOU GOT " per payment
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), 0);
}

}  // namespace
