#include <gtest/gtest.h>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "persistence/DataManager.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {

using e2e::GameRun;
using game::GameState;

// Play on and on from level 10 with the finger down, starting again from the menu each time:
// every run ends in the menu again, nothing is logged as an exception.
TEST(Soak, LongStreetsRunAndEndCleanly) {
    GameRun run(app::AdMode::none);
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::Save(game::Player_Data(10));
    run.Start();
    run.RunPastStartUp();
    int runs = 0;
    while (GameRun::Now() < 150) {
        if (GameRun::gameState() == GameState::menu) {
            run.Release();
            run.Step();
            run.StartLevel();  // collects a won level's reward first
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            ++runs;
            run.Hold();
        }
        run.Step();
    }
    EXPECT_GE(runs, 3);
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Exception), 0);
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), 0);
}

}  // namespace
