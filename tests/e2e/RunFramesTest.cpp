#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "persistence/DataManager.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/DataFolder.hpp"
#include "player/PlayerController.hpp"

namespace {

using e2e::GameRun;

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The built-in player plays from a saved level while frames are rendered offscreen every few
// seconds of game time and at each change of the player's state, to look at a run as a player
// sees it. Only on request: JAYWALK_RUN_FRAMES names the folder for the pictures;
// JAYWALK_RUN_LEVEL (1), JAYWALK_RUN_SECONDS (60), JAYWALK_RUN_EVERY (2) and
// JAYWALK_RUN_SIZE (1080x2400) shape the run; JAYWALK_RUN_RECKLESS plays instead by tapping play
// and holding on whatever comes.
TEST(RunFrames, PicturesOfARunOnRequest) {
    const char* folder = std::getenv("JAYWALK_RUN_FRAMES");
    if (!folder) GTEST_SKIP() << "pictures only on request";
    const int level = std::stoi(Env("JAYWALK_RUN_LEVEL", "1"));
    const double seconds = std::stod(Env("JAYWALK_RUN_SECONDS", "60"));
    const double every = std::stod(Env("JAYWALK_RUN_EVERY", "2"));
    int width = 1080, height = 2400;
    std::sscanf(Env("JAYWALK_RUN_SIZE", "1080x2400").c_str(), "%dx%d", &width, &height);

    auto created = platform::OffscreenSurface::Create(width, height);
    if (!created) GTEST_SKIP() << "no offscreen GL here: " << created.message();
    const std::unique_ptr<platform::OffscreenSurface> surface = std::move(created).value();
    const bool reckless = std::getenv("JAYWALK_RUN_RECKLESS") != nullptr;
    GameRun run;
    run.options().autoplay = !reckless;
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::Save(game::Player_Data(level));
    run.Start();
    platform::Renderer renderer(*surface);

    auto capture = [&](const std::string& why) {
        renderer.RenderFrame(run.session().scene());
        char name[160];
        std::snprintf(name, sizeof name, "%s/t%06.2f-%s.png", folder, GameRun::Now(), why.c_str());
        const platform::Status written = surface->WritePng(name);
        ASSERT_TRUE(written) << written.message();
    };
    double next = 0;
    game::PlayerState last = GameRun::playerState();
    while (GameRun::Now() < seconds) {
        run.Step();
        if (reckless && GameRun::Now() > 5.5 && GameRun::playerState() == game::PlayerState::prepare &&
            run.Tap("PlayButton")) {
            run.Hold();
        }
        const game::PlayerState now = GameRun::playerState();
        if (now != last) {
            capture(game::PlayerStateName(now));
            if (now == game::PlayerState::alive) {
                std::string blocks;
                if (auto* map = run.session().scene().FindObjectOfType<game::MapCreator>();
                    map && map->environment) {
                    for (const platform::GameObject* child : map->environment->children())
                        blocks += child->name() + " ";
                }
                std::printf("%.2f alive: %s\n", GameRun::Now(), blocks.c_str());
            }
            last = now;
        }
        if (GameRun::Now() >= next) {
            capture(game::PlayerStateName(now));
            next += every;
        }
    }
}

}  // namespace
