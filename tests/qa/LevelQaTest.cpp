#include <gtest/gtest.h>

#include <ostream>

#include "app/AppOptions.hpp"
#include "app/Autoplay.hpp"
#include "app/GameSession.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "support/TempFolder.hpp"

namespace {

struct Stretch {
    int first;
    int last;
};

void PrintTo(const Stretch& stretch, std::ostream* out) {
    *out << "levels " << stretch.first << " to " << stretch.last;
}

// The built-in player plays a stretch of levels in a row, from a saved level, on the real main
// scene: each must be won at the first attempt, with at most one revive. A level it cannot
// finish carefully is a fault of the street's blocks, not of this check.
class LevelQa : public ::testing::TestWithParam<Stretch> {};

TEST_P(LevelQa, EveryLevelIsWonWithAtMostOneRevive) {
    const Stretch stretch = GetParam();
    testing_support::TempFolder folder;
    platform::DataFolder::SetCurrent(platform::DataFolder(folder.path()));
    game::DataManager::Save(game::Player_Data(stretch.first));

    app::AppOptions options;
    options.headless = true;
    options.dataDir = folder.path();
    options.now = 1766400000;
    options.quiet = true;
    options.autoplay = true;
    options.levels = stretch.last - stretch.first + 1;
    platform::Log::SetStdout(false);
    const std::size_t warnings = platform::Log::Count(platform::LogLevel::Warning);
    const std::size_t exceptions = platform::Log::Count(platform::LogLevel::Exception);

    app::GameSession session(options);
    ASSERT_TRUE(session.Start());
    session.Run();
    const app::Autoplay& player = *session.autoplay();
    const std::string table = player.table().Text();
    ASSERT_FALSE(player.stuck()) << table;
    const auto& rows = player.table().rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(options.levels)) << table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(rows[i].level));
        EXPECT_EQ(rows[i].level, stretch.first + static_cast<int>(i)) << table;
        EXPECT_TRUE(rows[i].won) << table;
        EXPECT_LE(rows[i].revives, 1) << table;
    }
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning), warnings);
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Exception), exceptions);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelQa,
                         ::testing::Values(Stretch{1, 6}, Stretch{7, 12}, Stretch{13, 18}, Stretch{19, 24},
                                           Stretch{25, 30}),
                         [](const ::testing::TestParamInfo<Stretch>& info) {
                             return "From" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.last);
                         });

}  // namespace
