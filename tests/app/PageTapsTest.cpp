/*
 * Posts taps by button name and checks that they wait for the scene's next tick, click in posting
 * order and are used up by it, and that an unknown name adds one warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageTaps.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace {

// The page's taps land in the next frame's input phase, as a script's do.
TEST(PageTapsTest, TapsNamedButtonsAtTheNextFrameAndWarnsForMissingOnes) {
    platform::Scene scene;
    std::vector<std::string> clicks;
    float x = 0;
    for (const char* name : {"PlayButton", "ShopButton"}) {
        platform::GameObject& o = scene.CreateObject(name);
        // x grows before it is used, so the centres are 200 and 400; at 100 wide, the buttons do
        // not overlap.
        o.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(x += 200, 0),
                                                glm::vec2(100, 100));
        o.AddComponent<platform::Button>().AddSceneHandler([&clicks, name] { clicks.push_back(name); });
    }
    auto& taps = app::PageTaps::Of(scene);
    // Posted against the order of creation, so the record shows which order counts.
    taps.Post("ShopButton");
    taps.Post("PlayButton");
    EXPECT_TRUE(clicks.empty()) << "nothing happens between frames";
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ShopButton", "PlayButton"}));

    // Compared as a difference, since earlier warnings may already be counted.
    const std::size_t warnings = platform::Log::Count(platform::LogLevel::Warning);
    taps.Post("NoSuchButton");
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning), warnings + 1);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks.size(), 2u) << "each posted tap is applied once";
}

}  // namespace
