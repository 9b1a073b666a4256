/*
 * Drives the game to one screen after another, draws it offscreen at several sizes and checks the
 * pixels together with the widget layout. A table row pairs a way to reach a screen with the
 * labels to read there; the parameterised test picks a row by index and a size, and takes two
 * pictures of the same moment, one without widgets and one with them. Differences between the two
 * show what the widgets drew, while boxes are compared in canvas units. Two further tests compare
 * pictures over time, for the loading panel and the coin counter. Where no offscreen surface can
 * be made, the tests skip.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameRun.hpp"
#include "e2e/ScreenLayout.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/CanvasBatch.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/Text.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;
using e2e::ScreenLayout;
using platform::CanvasRect;

// A picture of the game's screen as a player would see it.
struct Picture {
    // Four bytes a pixel, row after row from the top of the screen. It stays empty when no surface
    // could be made, so the size has to be checked before At is called.
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    // No range check here: callers clamp their loops or pick points inside the picture. In a
    // picture 540 wide, pixel (3, 2) starts at byte (2 * 540 + 3) * 4 = 4332.
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The sum of the three channels, from 0 to 765, not their average; the limits in Shows are on
    // this scale.
    int Brightness(int x, int y) const {
        const glm::ivec3 c = At(x, y);
        return c.r + c.g + c.b;
    }
    // Packs red, green and blue into one 24-bit key, so pixels that differ only in alpha count as
    // one colour.
    std::size_t DistinctColours() const {
        std::set<std::uint32_t> seen;
        // Adding 3 to the index, rather than taking 3 from the size, keeps the unsigned comparison
        // right for an empty picture, where the loop never runs.
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        return seen.size();
    }
    // Whether a panel over `bare` shows at this pixel: it dims it, tints it or lights it up
    // (a black pixel stays black under a dim, a white one white under a flash).
    bool Shows(const Picture& bare, glm::ivec2 at) const {
        // The change is summed over the channels, so 10 more in each of red, green and blue makes
        // 30 and just counts.
        const glm::ivec3 d = glm::abs(At(at.x, at.y) - bare.At(at.x, at.y));
        const int behind = bare.Brightness(at.x, at.y);
        // Where the pixel behind is nearly black (below 30) or nearly white (above 720), a panel
        // may leave it as it was, so the point is accepted without a visible change.
        return d.x + d.y + d.z >= 30 || behind < 30 || behind > 3 * 240;
    }
    // Pixels of the label's colour inside its box on screen.
    int LabelPixels(const platform::Text& label) const {
        const CanvasRect r = label.gameObject().GetComponent<platform::RectTransform>()->rect();
        // Canvas y grows upwards and picture rows grow downwards, so the top left corner pairs the
        // smallest x with the largest y. Swapping them would leave the loops below with nothing to
        // count.
        const glm::ivec2 a(platform::Canvas::ToScreen({r.min.x, r.max.y}, {width, height}));
        const glm::ivec2 b(platform::Canvas::ToScreen({r.max.x, r.min.y}, {width, height}));
        // The label's colour runs from 0 to 1 and is brought to the bytes' range; its alpha plays
        // no part in the match.
        const glm::ivec3 colour(glm::vec3(label.color) * 255.0f);
        int n = 0;
        // Clamped to the picture, because At would read outside the buffer for a box that hangs
        // over an edge.
        for (int y = std::max(a.y, 0); y < std::min(b.y, height); ++y)
            for (int x = std::max(a.x, 0); x < std::min(b.x, width); ++x) {
                const glm::ivec3 d = glm::abs(At(x, y) - colour);
                // Adds one for a match. The tolerance of 60 over three channels takes in slightly
                // blended edge pixels, such as one that is 20 off in each channel.
                n += d.x + d.y + d.z <= 60;
            }
        return n;
    }
};

// Draws the scene as it stands, without stepping the game, so two calls in a row show the same
// moment. The size is that of the surface alone; the caller keeps it in line with the run's own
// size.
Picture Render(platform::Scene& scene, glm::ivec2 size, bool widgets) {
    auto created = platform::OffscreenSurface::Create(size.x, size.y);
    if (!created) return {};
    const std::unique_ptr<platform::OffscreenSurface> surface = std::move(created).value();
    {
        // The inner block ends the renderer before the pixels are read, while the surface it draws
        // on lives until the return.
        platform::Renderer renderer(*surface);
        renderer.SetDrawWidgets(widgets);
        renderer.RenderFrame(scene);
    }
    return {surface->ReadPixels(), size.x, size.y};
}

struct Screen {
    // Also used in the kept picture's file name and the test's case name, so it must stay unique
    // once spaces and punctuation have become underscores.
    const char* name;
    std::function<void(GameRun&)> reach;  // from start-up to the screen
    // What must be readable on it.
    std::function<std::vector<const platform::Text*>(platform::Scene&)> labels;
    bool clearOfCharacter;  // nothing on it covers the character (not over a modal card or a splash)
};

// Gives the rows plain pointers of one type, from which std::vector{...} deduces just the vector
// that Screen::labels returns.
const platform::Text* Field(const platform::Ref<platform::Text>& ref) { return ref.get(); }

// Labels by their objects' names (null for one not on show).
std::vector<const platform::Text*> Named(platform::Scene& scene, std::initializer_list<const char*> names) {
    std::vector<const platform::Text*> labels;
    for (const char* name : names) {
        const platform::GameObject* object = scene.Find(name);
        // A missing object, or one without a Text, leaves a null in its place, so the test stops
        // on it instead of passing over the label.
        labels.push_back(object ? object->GetComponent<platform::Text>() : nullptr);
    }
    return labels;
}

// Leaves the run in the menu with the gift collected. The results of the first taps are not
// checked; the pop-up is tapped until Tap returns false, with a frame between taps so that one
// takes effect before the next.
void CloseGift(GameRun& run) {
    run.RunPastStartUp();
    run.Tap("CollectCoins");  // the first start's gift dialog
    run.Step();
    while (run.Tap("close")) run.Step();  // and the "YOU GOT" pop-up
    run.Run(1.5);                         // the coins land, the camera settles
}

// Hit on level 1 and waiting on the second chance, its countdown under way.
void ReachSecondChance(GameRun& run) {
    CloseGift(run);
    run.StartLevel();
    run.PutEnemyAhead();
    // Waits at most 4 seconds of game time and drops the result. A run that never got there is
    // noticed later, when the screen's labels are looked at.
    run.RunUntil([] { return GameRun::gameState() == game::GameState::reviveMode; }, 4);
    run.Run(0.6);
}

// The position of a row is its test parameter: the suites below take rows 0 to 6 and 7 to 13 of
// these fourteen. A row added or moved shifts which sizes it is drawn at, and one added at the end
// is not run until the second range grows.
std::vector<Screen> Screens() {
    // Looks the instance up when the labels are read. The table is also built just to name the
    // cases and before run.Start(), and each case has a run of its own, so a pointer taken here
    // could be null or stale.
    auto ui = [] { return game::UIManager::_instance; };
    return {
        {"loading", [](GameRun& run) { run.Run(2); },
         [](platform::Scene&) { return std::vector<const platform::Text*>{}; }, false},
        {"reward dialog", [](GameRun& run) { run.RunPastStartUp(); },
         [ui](platform::Scene&) {
             return std::vector{Field(ui()->reward_heading), Field(ui()->reward_amount)};
         },
         false},
        {"menu", CloseGift,
         [ui](platform::Scene&) {
             return std::vector{Field(ui()->Level), Field(ui()->coin_txt)};
         },
         true},
        {"shop",
         [](GameRun& run) {
             CloseGift(run);
             run.Tap("ShopButton");
             run.Run(1.5);
         },
         [ui](platform::Scene&) { return std::vector{Field(ui()->coin_txt)}; }, true},
        {"first-run hint",
         [](GameRun& run) {
             CloseGift(run);
             // No Hold follows, unlike in the "run" row, so the picture shows the level still
             // waiting for the first press.
             run.StartLevel();
             run.Run(1);
         },
         [ui](platform::Scene&) {
             return std::vector{Field(ui()->currectLevel), Field(ui()->nextLevel)};
         },
         true},
        {"run",
         [](GameRun& run) {
             CloseGift(run);
             run.StartLevel();
             run.Hold();
             run.Run(1);
         },
         [ui](platform::Scene&) {
             return std::vector{Field(ui()->currectLevel), Field(ui()->nextLevel)};
         },
         true},
        {"second chance", ReachSecondChance,
         [ui](platform::Scene&) { return std::vector{Field(ui()->countDown)}; }, true},
        {"shop short of coins",
         [](GameRun& run) {
             CloseGift(run);
             run.Tap("ShopButton");
             run.Run(1.5);
             run.Tap("NextButton");  // the builder, dearer than the purse
             run.Run(1);
         },
         [](platform::Scene& scene) {
             return Named(scene, {"coin_txt", "coin_price_txt", "coin_shortfall"});
         },
         true},
        {"pause",
         [](GameRun& run) {
             CloseGift(run);
             run.StartLevel();
             run.Hold();
             run.Run(1);
             run.Tap("PauseButton");
             // One frame for the tap to take effect before the picture is taken.
             run.Step();
         },
         [](platform::Scene& scene) {
             return Named(scene, {"PauseTitle", "ResumeButton_label"});
         },
         true},
        {"hit",
         [](GameRun& run) {
             CloseGift(run);
             run.StartLevel();
             run.Hold();
             run.Run(1);
             run.PutEnemyAhead();
             // Stops at the moment of contact; the few steps after it stay within the hit, before
             // the second chance comes up.
             run.RunUntil([] { return GameRun::playerState() == game::PlayerState::preDeath; }, 4);
             run.Step(4);
         },
         [](platform::Scene&) { return std::vector<const platform::Text*>{}; }, false},
        {"game over",
         [](GameRun& run) {
             // Builds on the second chance and turns it down, so a change to that helper moves
             // this screen and the advert below as well.
             ReachSecondChance(run);
             run.Tap("NoThanksButton");
             run.Run(0.3);
         },
         [](platform::Scene& scene) {
             return Named(scene, {"GameOverTitle", "GameOverHint"});
         },
         true},
        {"advert",
         [](GameRun& run) {
             ReachSecondChance(run);
             run.Tap("ReviveButton");
             run.Run(0.5);
         },
         [](platform::Scene& scene) {
             return Named(scene, {"AdTitle", "AdRemaining", "AdSkipLabel"});
         },
         false},
        {"settings",
         [](GameRun& run) {
             CloseGift(run);
             run.Tap("SettingsButton");
             run.Step();
         },
         [](platform::Scene& scene) {
             return Named(scene, {"SettingsTitle", "MusicToggleCaption"});
         },
         false},
        {"level complete",
         [](GameRun& run) {
             CloseGift(run);
             run.StartLevel();
             run.Hold();
             run.RunUntil([] { return GameRun::playerState() == game::PlayerState::win; }, 12);
             run.Run(1.5);
         },
         [](platform::Scene& scene) { return Named(scene, {"LevelBannerText"}); }, true},
    };
}

// Lower left and upper right corners in canvas units, rounded for messages: (10.4, 20) to (110.6,
// 60) reads "(10, 20)-(111, 60)".
std::string Describe(const CanvasRect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return text;
}

// The parameter is a row of Screens() and the picture's size in pixels.
class ScreenPictureTest : public ::testing::TestWithParam<std::tuple<int, glm::ivec2>> {};

TEST_P(ScreenPictureTest, FitsTheScreenReadablyAndClearOfTheCharacter) {
    // Indexed without a check, so the ranges in the suites must not run past the table.
    const Screen screen = Screens()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const glm::ivec2 size = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
    {
        // Tried before the game starts and let go at once. Without it a machine with no offscreen
        // GL would fail on the empty picture instead of skipping.
        const auto probe = platform::OffscreenSurface::Create(size.x, size.y);
        if (!probe) GTEST_SKIP() << "no offscreen GL in this environment (" << probe.message() << ")";
    }
    GameRun run;
    // Set before Start, so that the game lays itself out for the size the pictures are taken at.
    run.options().width = size.x;
    run.options().height = size.y;
    run.Start();
    screen.reach(run);
    platform::Scene& scene = run.session().scene();
    // Nothing steps the game between the two renders, so what differs between them comes from the
    // widgets and not from movement in the street.
    const Picture bare = Render(scene, size, false);
    const Picture picture = Render(scene, size, true);
    // The variable holds the start of a path, not a folder: with "out", the shop at 540x960 goes
    // to "out-shop-540x960.png".
    if (const char* keep = std::getenv("JAYWALK_KEEP_PNG")) {
        // The picture again, kept for a person to look at.
        std::string name = std::string(keep) + "-" + screen.name + "-" + std::to_string(size.x) + "x" +
                           std::to_string(size.y) + ".png";
        for (char& c : name) c = c == ' ' ? '_' : c;
        auto surface = platform::OffscreenSurface::Create(size.x, size.y);
        ASSERT_TRUE(surface) << surface.message();
        platform::Renderer(**surface).RenderFrame(scene);
        EXPECT_TRUE((*surface)->WritePng(name));
    }
    // An assertion, because the checks below index into the buffer and must not go on with an
    // empty picture.
    ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(size.x) * size.y * 4);
    EXPECT_GT(picture.DistinctColours(), 64u) << "a real picture, not a flat fill";

    for (const platform::Text* label : screen.labels(scene)) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject().name() + " \"" + label->text + "\"");
        EXPECT_TRUE(label->isActiveAndEnabled()) << "the label is on screen";
        EXPECT_FALSE(label->text.empty());
        const float scale = platform::Canvas::ScaleFor(size);
        // The limit is an area, so it goes with the square of the scale: 80 pixels at scale 1, 20
        // at scale 0.5.
        EXPECT_GT(picture.LabelPixels(*label), static_cast<int>(80 * scale * scale))
            << "its text is drawn in its box";
    }

    // No text on show smaller than 12 pixels (each size read as CSS pixels: 844x390 is a phone
    // held sideways), at the size it is drawn, shrunk to fit its box.
    for (const auto& object : scene.objects()) {
        const auto* text = object->GetComponent<platform::Text>();
        const auto* rt = object->GetComponent<platform::RectTransform>();
        // Looks at the whole scene, not only at the row's labels, and leaves out text that cannot
        // be seen: inactive, empty or fully transparent.
        if (!text || !rt || !text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0) continue;
        const float drawn = platform::CanvasBatch::FittedSize(platform::Font::Shared(), rt->rect().size().x,
                                                              text->text, text->fontSize);
        // Canvas units times the scale give pixels: at scale 0.5, text drawn 24 units high just
        // passes and 22 units, 11 pixels, does not.
        EXPECT_GE(drawn * platform::Canvas::ScaleFor(size), 12.0f)
            << object->name() << " \"" << text->text << "\" is drawn " << drawn << " units high";
    }

    // Full-screen panels cover the frame to its corners: each dims, tints or hides what is behind.
    const CanvasRect bounds = platform::Canvas::Of(scene).Bounds();
    for (const ScreenLayout::Box& panel : ScreenLayout::Backdrops(scene)) {
        EXPECT_EQ(panel.rect, bounds) << panel.name;
        // One pixel in from the edges: the last column is size.x - 1, so size.x - 2 mirrors the 1
        // on the left.
        for (const glm::ivec2 corner : {glm::ivec2(1, 1), glm::ivec2(size.x - 2, 1),
                                        glm::ivec2(1, size.y - 2), glm::ivec2(size.x - 2, size.y - 2)}) {
            EXPECT_TRUE(picture.Shows(bare, corner))
                << panel.name << " reaches " << corner.x << "," << corner.y;
        }
    }

    // The coin counter hangs within a tenth of the height from the top edge, wholly on screen.
    if (GameRun::Visible("Coin_obj")) {
        const CanvasRect coins =
            game::UIManager::_instance->Coin_obj->GetComponent<platform::RectTransform>()->rect();
        // Measured from the top of the canvas down to the counter's lower edge, so its height
        // counts too: on a canvas 1920 units high that edge may be at most 192 down.
        EXPECT_LE(bounds.max.y - coins.min.y, 0.1f * bounds.size().y) << Describe(coins);
        EXPECT_LE(coins.max.y, bounds.max.y);
    }

    // Nothing laid out covers anything else, every control is on screen, and the character
    // stays in the clear.
    const std::vector<ScreenLayout::Box> boxes = ScreenLayout::Boxes(scene);
    // With no boxes the loops below would pass without having compared anything.
    EXPECT_FALSE(boxes.empty());
    const CanvasRect character = ScreenLayout::Character(scene);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ScreenLayout::Box& a = boxes[i];
        // Starts after i, so a pair is compared once and a box is never held against itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // The overlap is an area, so boxes that merely share an edge pass.
            EXPECT_EQ(ScreenLayout::Overlap(a.rect, boxes[j].rect), 0)
                << a.name << " " << Describe(a.rect) << " covers " << boxes[j].name << " "
                << Describe(boxes[j].rect);
        }
        if (a.button) {
            // The part inside the canvas equals the box's own area only when no piece of it hangs
            // over an edge.
            EXPECT_EQ(ScreenLayout::Overlap(a.rect, bounds), a.rect.size().x * a.rect.size().y)
                << a.name << " is on screen";
        }
        if (screen.clearOfCharacter) {
            EXPECT_EQ(ScreenLayout::Overlap(a.rect, character), 0)
                << a.name << " " << Describe(a.rect) << " covers the character " << Describe(character);
        }
    }
}

// Phones from 16:9 to 21:9, a 4:3 tablet and a landscape desktop window.
// Case names a person can read: "shop_short_of_coins_1080x2400".
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, glm::ivec2>>& info) {
    std::string name = Screens()[static_cast<std::size_t>(std::get<0>(info.param))].name;
    // Test names may hold only letters, digits and underscores, so "first-run hint" becomes
    // "first_run_hint". The cast keeps isalnum defined for negative chars.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const glm::ivec2 size = std::get<1>(info.param);
    return name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Range leaves out its end, so this takes rows 0 to 6 at seven sizes, 49 cases.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictureTest,
                         ::testing::Combine(::testing::Range(0, 7),
                                            ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                                              glm::ivec2(1080, 2400), glm::ivec2(1080, 2520),
                                                              glm::ivec2(768, 1024), glm::ivec2(1280, 720),
                                                              glm::ivec2(844, 390))),
                         CaseName);

// The screens met less often, on the phone shapes from 16:9 to 20:9 and in landscape.
INSTANTIATE_TEST_SUITE_P(MoreScreens, ScreenPictureTest,
                         ::testing::Combine(::testing::Range(7, 14),
                                            ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                                              glm::ivec2(1080, 2400), glm::ivec2(1280, 720),
                                                              glm::ivec2(844, 390))),
                         CaseName);

// The loading panel is alive while the game starts behind it: each second's frame differs from
// the last, and its bar has filled as much of itself as the wait has gone by, full as it closes.
TEST(LoadingPicture, MovesFromFrameToFrameAndItsBarFillsOverTheWait) {
    const glm::ivec2 size(540, 960);
    {
        const auto probe = platform::OffscreenSurface::Create(size.x, size.y);
        if (!probe) GTEST_SKIP() << "no offscreen GL in this environment (" << probe.message() << ")";
    }
    GameRun run;
    run.Start();
    platform::Scene& scene = run.session().scene();
    const platform::GameObject* barObject = scene.Find("LoadingBar");
    ASSERT_NE(barObject, nullptr);
    const auto* bar = barObject->GetComponent<platform::Slider>();
    Picture last = Render(scene, size, true);
    // The panel must still be showing at each of these times, so the last one has to stay short of
    // the end of the wait.
    for (double t : {1.0, 2.0, 3.0, 4.0, 4.95}) {
        // Stops on the first frame at or after t, so the bar may be a little ahead of t; the
        // tolerance of 0.02 leaves room for that.
        run.RunUntil([t] { return GameRun::Now() >= t; }, 6);
        SCOPED_TRACE(t);
        ASSERT_TRUE(GameRun::Visible("loading"));
        EXPECT_NEAR(bar->value(), t / game::GameManager::kLoadingSeconds, 0.02);
        const Picture now = Render(scene, size, true);
        int changed = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) changed += now.At(x, y) != last.At(x, y);
        // Of the 518400 pixels in a 540x960 picture, about 0.4 percent must change.
        EXPECT_GT(changed, 2000) << "pixels that moved since the last second";
        last = now;
    }
    EXPECT_GT(bar->value(), 0.98f);
}

// "enlarge" is seen: the counter swells on screen, and settles back to the same picture.
TEST(CoinCounterPicture, TheSwellChangesPixelsAndSettlesBack) {
    const glm::ivec2 size(540, 960);
    {
        const auto probe = platform::OffscreenSurface::Create(size.x, size.y);
        if (!probe) GTEST_SKIP() << "no offscreen GL in this environment (" << probe.message() << ")";
    }
    GameRun run;
    run.Start();
    CloseGift(run);
    platform::Scene& scene = run.session().scene();
    auto& ui = *game::UIManager::_instance;
    // Taken before the swell, so the three pictures are compared over the same region.
    const CanvasRect rest = ui.Coin_obj->GetComponent<platform::RectTransform>()->rect();
    const auto changed = [&](const Picture& a, const Picture& b) {
        // The region reaches 60 units further left and 40 further down than the resting box, to
        // take in the counter while it is larger.
        const glm::ivec2 from(platform::Canvas::ToScreen({rest.min.x - 60, rest.max.y}, size));
        const glm::ivec2 to(platform::Canvas::ToScreen({rest.max.x, rest.min.y - 40}, size));
        int n = 0;
        for (int y = std::max(from.y, 0); y < std::min(to.y, size.y); ++y)
            for (int x = std::max(from.x, 0); x < std::min(to.x, size.x); ++x) n += a.At(x, y) != b.At(x, y);
        return n;
    };
    const Picture before = Render(scene, size, true);
    ui.UpdateCoins(std::stof(GameRun::Label("coin_txt")));  // the same purse: the swell alone
    // Long enough to catch the counter while it is enlarged, not after it has settled.
    run.Run(0.15);
    EXPECT_GT(ui.Coin_obj->transform().localScale().x, 1.2f);
    const Picture swollen = Render(scene, size, true);
    run.Run(0.5);
    const Picture after = Render(scene, size, true);
    // The box is in canvas units and the pixels at half scale, hence 0.5 * 0.5. A box of 200 by 60
    // units covers 3000 pixels, of which more than 750 must change.
    const int area = static_cast<int>(rest.size().x * rest.size().y * 0.25f);  // at half scale
    EXPECT_GT(changed(before, swollen), area / 4) << "the swell moves a good part of the counter's pixels";
    // An exact match is possible because only the counter's own region is counted, not the moving
    // street elsewhere.
    EXPECT_EQ(changed(before, after), 0) << "and it settles where it was";
}

}  // namespace
