#include <gtest/gtest.h>

#include <fstream>

#include "app/StateDump.hpp"
#include "e2e/GameRun.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/storage/Prefs.hpp"

namespace {

using e2e::GameRun;

constexpr std::int32_t kAbsent = -7;

bool Reduced(GameRun& run) {
    return app::StateDump::Capture(&run.session().scene())["settings"]["reduceMotion"];
}

// The settings' REDUCE MOTION switch, pressed by a finger: the player's choice is kept under
// "ReduceMotion" and wins over what the system asks, either way; with no choice the system's
// wish holds.
TEST(LessMotion, TheSwitchKeepsThePlayersChoiceOverTheSystems) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    platform::ReducedMotion& motion = platform::ReducedMotion::Of(run.session().scene());
    EXPECT_FALSE(Reduced(run));
    motion.SetSystemAsks(true);
    EXPECT_TRUE(Reduced(run)) << "no choice yet: as the system asks";
    EXPECT_EQ(platform::Prefs::Current().GetInt("ReduceMotion", kAbsent), kAbsent);

    if (GameRun::Visible("Reward_Obj")) {
        ASSERT_TRUE(run.Touch("CollectCoins"));
        ASSERT_TRUE(run.Touch("close"));
    }
    ASSERT_TRUE(run.Touch("SettingsButton"));
    ASSERT_TRUE(run.Touch("MotionToggle"));
    EXPECT_FALSE(Reduced(run)) << "the switch turns what is seen";
    EXPECT_EQ(platform::Prefs::Current().GetInt("ReduceMotion", kAbsent), 0);
    motion.SetSystemAsks(false);
    ASSERT_TRUE(run.Touch("MotionToggle"));
    EXPECT_TRUE(Reduced(run));
    EXPECT_EQ(platform::Prefs::Current().GetInt("ReduceMotion", kAbsent), 1);

    run.Stop();
    run.Start();  // kept across runs, whatever the system says now
    run.RunPastStartUp();
    EXPECT_TRUE(Reduced(run));
}

// A value the game never writes counts as no choice, with a warning.
TEST(LessMotion, AStrangeStoredValueFollowsTheSystem) {
    GameRun run;
    std::ofstream(run.folder() + "/prefs.json") << R"({"int": {"ReduceMotion": 5}})";
    run.Start();
    run.RunPastStartUp();
    EXPECT_FALSE(Reduced(run));
    platform::ReducedMotion::Of(run.session().scene()).SetSystemAsks(true);
    EXPECT_TRUE(Reduced(run));
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), 1);
}

}  // namespace
