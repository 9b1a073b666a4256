#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameRun.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "player/PlayerController.hpp"
#include "shop/MiniShopUI.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;

// A picture of the game's screen as a player would see it.
struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    std::size_t DistinctColours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        return seen.size();
    }
    // Pixels of the label's colour inside its box on screen.
    int LabelPixels(const platform::Text& label) const {
        const auto* rt = label.gameObject().GetComponent<platform::RectTransform>();
        if (!rt) return 0;
        const platform::CanvasRect r = rt->rect();
        const glm::ivec2 a(platform::Canvas::ToScreen({r.min.x, r.max.y}, {width, height}));
        const glm::ivec2 b(platform::Canvas::ToScreen({r.max.x, r.min.y}, {width, height}));
        const glm::ivec3 colour(glm::vec3(label.color) * 255.0f);
        int n = 0;
        for (int y = std::max(a.y, 0); y < std::min(b.y, height); ++y)
            for (int x = std::max(a.x, 0); x < std::min(b.x, width); ++x) {
                const glm::ivec3 d = glm::abs(At(x, y) - colour);
                n += d.x + d.y + d.z <= 60;
            }
        return n;
    }
};

struct Screen {
    const char* name;
    std::function<void(GameRun&)> reach;                         // from start-up to the screen
    std::function<std::vector<const platform::Text*>()> labels;  // what must be readable on it
};

const platform::Text* Field(const platform::Ref<platform::Text>& ref) { return ref.get(); }

std::vector<Screen> Screens() {
    auto ui = [] { return game::UIManager::_instance; };
    auto closeGift = [](GameRun& run) {
        run.Tap("CollectCoins");  // the first start's gift dialog
        run.Step();
        while (run.Tap("close")) run.Step();  // and the "YOU GOT" pop-up
        run.Step();
    };
    return {
        {"reward dialog", [](GameRun&) {},
         [ui] {
             return std::vector{Field(ui()->reward_heading), Field(ui()->reward_amount)};
         }},
        {"menu", closeGift,
         [ui] {
             return std::vector{Field(ui()->Level), Field(ui()->coin_txt)};
         }},
        {"shop",
         [closeGift](GameRun& run) {
             closeGift(run);
             run.Tap("ShopButton");
             run.Step(2);
         },
         [ui] { return std::vector{Field(ui()->coin_txt)}; }},
        {"run",
         [closeGift](GameRun& run) {
             closeGift(run);
             run.StartLevel();
             run.Hold();
             run.Run(1);
         },
         [ui] {
             return std::vector{Field(ui()->currectLevel), Field(ui()->nextLevel)};
         }},
        {"second chance",
         [closeGift](GameRun& run) {
             closeGift(run);
             run.StartLevel();
             run.PutEnemyAhead();
             run.RunUntil([] { return GameRun::gameState() == game::GameState::reviveMode; }, 4);
             run.Run(0.6);
         },
         [ui] { return std::vector{Field(ui()->countDown)}; }},
    };
}

class ScreenPictureTest : public ::testing::TestWithParam<std::tuple<int, glm::ivec2>> {};

TEST_P(ScreenPictureTest, IsARealPictureWithItsLabelsWhereTheLayoutPutsThem) {
    const Screen screen = Screens()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const glm::ivec2 size = std::get<1>(GetParam());
    SCOPED_TRACE(screen.name);
    std::string error;
    auto surface = platform::OffscreenSurface::Create(size.x, size.y, error);
    if (!surface) GTEST_SKIP() << "no offscreen GL in this environment (" << error << ")";

    GameRun run;
    run.Start();
    run.RunPastStartUp();
    run.Run(1);
    screen.reach(run);
    {
        platform::Renderer renderer(*surface);
        renderer.RenderFrame(run.session().scene());
    }
    Picture picture{surface->ReadPixels(), size.x, size.y};
    if (const char* keep = std::getenv("JAYWALK_KEEP_PNG")) {
        std::string name = std::string(keep) + "-" + screen.name + "-" + std::to_string(size.x) + ".png";
        for (char& c : name) c = c == ' ' ? '_' : c;
        std::string ignored;
        surface->WritePng(name, ignored);
    }
    ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(size.x) * size.y * 4);
    EXPECT_GT(picture.DistinctColours(), 64u) << "a real picture, not a flat fill";
    const float scale = static_cast<float>(size.x) / 540.0f;
    for (const platform::Text* label : screen.labels()) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject().name() + " \"" + label->text + "\"");
        EXPECT_TRUE(label->isActiveAndEnabled()) << "the label is on screen";
        EXPECT_FALSE(label->text.empty());
        EXPECT_GT(picture.LabelPixels(*label), static_cast<int>(20 * scale * scale))
            << "its text is drawn in its box";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictureTest,
                         ::testing::Combine(::testing::Range(0, 5),
                                            ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920))));

}  // namespace
