#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameRun.hpp"
#include "platform/widgets/Announcer.hpp"

namespace {

using e2e::GameRun;

// What a player who cannot see the screen is told (the page reads it in its live region): the
// payment's message, a hit's second chance and every step of its countdown.
TEST(ScreenWords, MessagesTheSecondChanceAndItsCountdownAreSaid) {
    GameRun run(app::AdMode::none);
    run.Start();
    run.RunPastStartUp();
    platform::Announcer& words = platform::Announcer::Of(run.session().scene());
    (void)words.Take();
    run.StartLevel();
    const std::vector<std::string> start = words.Take();
    ASSERT_TRUE(std::any_of(start.begin(), start.end(), [](const std::string& said) {
        return said.rfind("YOU GOT ", 0) == 0;
    })) << "the gift's payment";

    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == game::PlayerState::alive; }, 10));
    run.PutEnemyZoneAround();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::Label("countDown") == "8"; }, 10));
    const std::vector<std::string> said = words.Take();
    const std::vector<std::string> expected = {"SECOND CHANCE", "10", "9", "8"};
    EXPECT_TRUE(std::search(said.begin(), said.end(), expected.begin(), expected.end()) != said.end())
        << testing::PrintToString(said);
}

}  // namespace
