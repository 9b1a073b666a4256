/*
 * Draws widgets into an offscreen surface and judges them by the pixels that come back.
 * BuildScreen fills a scene with a street and widgets over it, Render draws a scene at a chosen
 * size into a surface of its own and returns the picture, and the tests find their spots through
 * Canvas::ToScreen. Positions are given on a 1080 by 1920 canvas with y upwards, while pictures
 * count their rows downwards. `button` and `sceneWidth` carry results from the helpers to the
 * tests, so they mean something only after the helper has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "OffscreenFixture.hpp"
#include "StreetFixture.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace {

using namespace platform;

struct Pixels {
    std::vector<std::uint8_t> rgba;
    int width, height;
    glm::ivec3 at(int x, int y) const {
        // Rows follow one another from the top, four bytes a pixel. The point must lie inside a
        // picture that was really drawn; a failed Render returns one without pixels.
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels in the window rectangle (top-left origin) close to a colour.
    int Count(glm::ivec2 min, glm::ivec2 max, glm::ivec3 colour, int tolerance = 40) const {
        int n = 0;
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x) {
                const glm::ivec3 d = glm::abs(at(x, y) - colour);
                // The three channel differences are summed: (245, 245, 245) is 30 from white and
                // counts, (230, 230, 230) is 75 away and does not.
                n += d.x + d.y + d.z <= tolerance;
            }
        return n;
    }
};

GameObject& Widget(Scene& scene, const char* name, glm::vec2 anchor, glm::vec2 size,
                   GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    // The widget is centred on its anchor, a fraction of the parent or, without one, of the
    // canvas: 0.15 of 1920 puts the play button at 288.
    o.AddComponent<RectTransform>(anchor, glm::vec2(0.5f), glm::vec2(0), size);
    return o;
}

class WidgetDrawTest : public render_test::OffscreenTest {
protected:
    // A dark banner at the top of the canvas with a white label, a red button at the bottom.
    void BuildScreen(Scene& scene) {
        render_test::BuildStreet(scene);
        GameObject& banner = Widget(scene, "banner", {0.5f, 0.9f}, {1080, 300});
        banner.AddComponent<Image>(glm::vec4(0.05f, 0.05f, 0.1f, 1));
        Widget(scene, "label", {0.5f, 0.5f}, {900, 200}, &banner)
            .AddComponent<Text>("LEVEL 12", 160, glm::vec4(1));
        GameObject& play = Widget(scene, "PlayButton", {0.5f, 0.15f}, {500, 200});
        play.AddComponent<Image>(glm::vec4(0.9f, 0.1f, 0.1f, 1));
        button = &play.AddComponent<Button>();
    }
    Pixels Render(Scene& scene, int width, int height, float sceneScale = 1.0f) {
        auto created = OffscreenSurface::Create(width, height);
        EXPECT_TRUE(created) << created.message();
        if (!created) return {{}, 0, 0};
        const std::unique_ptr<OffscreenSurface> surface = std::move(created).value();
        surface->SetSceneScale(sceneScale);
        {
            Renderer renderer(*surface);
            renderer.RenderFrame(scene);
            // Copied inside the block, because the renderer and its frame figures are gone after
            // it.
            sceneWidth = renderer.lastFrame().sceneWidth;
        }
        if (const char* keep = std::getenv("JAYWALK_KEEP_PNG")) {
            // The variable's value is a path prefix, to which width 540 adds -ui-540.png. A later
            // render of the same width and prefix takes the same name.
            EXPECT_TRUE(surface->WritePng(std::string(keep) + "-ui-" + std::to_string(width) + ".png"));
        }
        return {surface->ReadPixels(), width, height};
    }
    Button* button = nullptr;
    int sceneWidth = 0;  // of the last Render
};

TEST_F(WidgetDrawTest, LabelsAndButtonsLandWhereTheLayoutPutsThemAtEverySize) {
    struct Case {
        int width, height;
    } cases[] = {{540, 960}, {1080, 1920}, {960, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Scene scene;
        BuildScreen(scene);
        const Pixels image = Render(scene, c.width, c.height);
        ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        // Where the layout put the widgets for this screen, in window pixels.
        const auto window = [&](glm::vec2 canvas) {
            return glm::ivec2(Canvas::ToScreen(canvas, {c.width, c.height}));
        };
        const CanvasRect banner = scene.Find("banner")->GetComponent<RectTransform>()->rect();
        const CanvasRect label = scene.Find("label")->GetComponent<RectTransform>()->rect();
        // Label: white glyph pixels in the middle of the banner, none in its far corners.
        const glm::ivec2 labelMin = window({label.min.x, label.max.y - 50}),
                         labelMax = window({label.max.x, label.min.y + 50});
        // Canvas y grows upwards, so max.y gives the top row. At 540 by 960 the label, trimmed by
        // 50 units above and below, covers 450 by 50 = 22500 pixels, of which 1126 to 11249 may be
        // white.
        const int labelArea = (labelMax.x - labelMin.x) * (labelMax.y - labelMin.y);
        const int white = image.Count(labelMin, labelMax, {255, 255, 255});
        EXPECT_GT(white, labelArea / 20) << "the label is drawn";
        EXPECT_LT(white, labelArea / 2) << "as letters, not a block";
        // The label takes 900 of the banner's 1080 units, which leaves 90 bare at each end; the
        // strip from 5 to 60 must hold no white at all.
        EXPECT_EQ(image.Count(window({banner.min.x + 5, banner.max.y - 5}),
                              window({banner.min.x + 60, banner.min.y + 10}), {255, 255, 255}),
                  0);
        // Button: red at its centre.
        const glm::vec2 play = scene.Find("PlayButton")->GetComponent<RectTransform>()->rect().center();
        const glm::ivec3 centre = image.at(window(play).x, window(play).y);
        EXPECT_GT(centre.r, 180);
        EXPECT_LT(centre.g, 60);
    }
}

TEST_F(WidgetDrawTest, AtHalfTheSceneScaleTheViewIsStretchedAndTheWidgetsStayCrisp) {
    Scene scene;
    BuildScreen(scene);
    const Pixels full = Render(scene, 540, 960);
    ASSERT_EQ(sceneWidth, 540);
    const Pixels half = Render(scene, 540, 960, 0.5f);
    ASSERT_EQ(sceneWidth, 270);
    ASSERT_EQ(half.rgba.size(), full.rgba.size());
    // The same view, only softer.
    long difference = 0;
    for (std::size_t i = 0; i < full.rgba.size(); ++i) difference += std::abs(full.rgba[i] - half.rgba[i]);
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(full.rgba.size()), 8.0);
    // The banner and its label are drawn at every pixel, over the stretched view.
    const CanvasRect banner = scene.Find("banner")->GetComponent<RectTransform>()->rect();
    // Two pixels come off each edge, where the banner's rim could mix with the view behind it.
    // Further in, the opaque banner hides that view, so the two pictures must agree exactly.
    const glm::ivec2 min = glm::ivec2(Canvas::ToScreen({banner.min.x, banner.max.y}, {540, 960})) + 2;
    const glm::ivec2 max = glm::ivec2(Canvas::ToScreen({banner.max.x, banner.min.y}, {540, 960})) - 2;
    int same = 0, area = 0;
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x, ++area) same += full.at(x, y) == half.at(x, y) ? 1 : 0;
    EXPECT_EQ(same, area) << "the label's letters as sharp as at full size";
}

TEST_F(WidgetDrawTest, HeldButtonLooksPressed) {
    Scene scene;
    BuildScreen(scene);
    // The play button's centre, 0.5 * 1080 and 0.15 * 1920, falls at pixel (135, 408) on this
    // quarter-size screen: 540 / 4 and (1920 - 288) / 4.
    const glm::ivec2 centre = glm::ivec2(Canvas::ToScreen({540, 288}, {270, 480}));
    const int released = Render(scene, 270, 480).at(centre.x, centre.y).r;
    // Takes canvas units, not pixels. No release follows, so the button is still held when the
    // second picture is drawn.
    WidgetRouter::Of(scene).PointerDown({540, 288});
    ASSERT_TRUE(button->pressed());
    const int held = Render(scene, 270, 480).at(centre.x, centre.y).r;
    EXPECT_LT(held, released - 20);
}

// A wheel with teeth reads as a cog: a hole at its hub, solid between hub and rim, and on its rim
// teeth with gaps between them, all the way round.
TEST_F(WidgetDrawTest, AToothedWheelHasItsHoleItsTeethAndTheGapsBetween) {
    Scene scene;
    Widget(scene, "backdrop", {0.5f, 0.5f}, {1080, 1920}).AddComponent<Image>(glm::vec4(0, 0, 0, 1));
    GameObject& wheel = Widget(scene, "wheel", {0.5f, 0.5f}, {800, 900});
    wheel.AddComponent<Image>(glm::vec4(1)).teeth = 8;
    const Pixels image = Render(scene, 540, 960);
    ASSERT_EQ(image.rgba.size(), 540u * 960u * 4u);
    // The wheel keeps to the shorter side, 800, though its widget is 900 high. So the spots 1.05 *
    // 400 = 420 straight above and below the hub lie within the widget and must still be dark.
    const float r = 400;  // the shorter side's half
    const auto lit = [&](float radius, float degrees) {
        const float a = glm::radians(degrees);
        const glm::ivec2 at(
            Canvas::ToScreen(glm::vec2(540, 960) + radius * glm::vec2(std::cos(a), std::sin(a)), {540, 960}));
        // The wheel is white on a black backdrop, so one channel is enough to tell them apart.
        return image.at(at.x, at.y).r > 128;
    };
    EXPECT_FALSE(lit(0, 0)) << "the hub's hole";
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Eight teeth stand 45 degrees apart, the first at 0, so the middle of each gap is 22.5
        // degrees further on.
        const float axis = 45.0f * static_cast<float>(tooth);
        SCOPED_TRACE(axis);
        EXPECT_TRUE(lit(0.55f * r, axis + 22.5f)) << "the wheel";
        EXPECT_TRUE(lit(0.92f * r, axis)) << "a tooth";
        EXPECT_FALSE(lit(0.92f * r, axis + 22.5f)) << "the gap after it";
        EXPECT_FALSE(lit(1.05f * r, axis)) << "nothing past the rim";
    }
}

}  // namespace
