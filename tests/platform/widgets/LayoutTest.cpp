/*
 * Checks how widgets get their rectangles, from a single RectTransform up to the canvas that
 * covers the screen. A widget hangs from an anchor point in its parent's rectangle, or in the
 * canvas when it has no parent widget, and the tests work in canvas units with the origin at the
 * bottom left and y up. Tables of cases drive the placement, screen shape and window mapping
 * tests, while safe areas, scaling and moving parents have tests of their own. Expected rectangles
 * are written as minimum and maximum corners.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "support/TestWorld.hpp"

namespace platform {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// CanvasRect. With it a failed comparison prints the corners as numbers.
void PrintTo(const CanvasRect& r, std::ostream* os) {
    *os << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}
}  // namespace platform

namespace {

using platform::CanvasRect;
using platform::RectTransform;

// One widget and the rectangle it should get. The anchor is a fraction of the parent, the pivot a
// fraction of the widget itself, and the pivot is laid on the anchor point plus the offset. For
// "centre" the parent is 400 by 800, so the anchor point is (100 + 200, 200 + 400) = (300, 600);
// half of 100 by 50 to each side gives (250, 575)-(350, 625).
struct PlaceCase {
    const char* name;
    glm::vec2 anchor, pivot, offset, size;
    CanvasRect expected;
    // The share of the parent's size that is added to size, per axis. With {1, 1} and a size of
    // -40 the widget is 400 - 40 = 360 wide and 800 - 40 = 760 tall, which leaves 20 on each side.
    // It comes last and has a default, so rows that do not stretch can leave it out.
    glm::vec2 stretch{0, 0};
};

// Placed inside a parent at (100, 200)-(500, 1000).
const PlaceCase kPlaceCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 575}, {350, 625}}},
    {"top-right corner, pivot at its own top-right",
     {1, 1},
     {1, 1},
     {0, 0},
     {100, 50},
     {{400, 950}, {500, 1000}}},
    {"bottom-left with an offset", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{110, 220}, {210, 270}}},
    {"pivot left of centre, offset down",
     {0.5f, 0.5f},
     {0, 0.5f},
     {0, -100},
     {40, 40},
     {{300, 480}, {340, 520}}},
    {"filling the parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 800}, {{100, 200}, {500, 1000}}},
    {"stretched over the parent less a margin",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {{120, 220}, {480, 980}},
     {1, 1}},
    {"half the parent's width, left of centre",
     {0.25f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 10},
     {{100, 595}, {300, 605}},
     {0.5f, 0}},
};

class PlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, RectangleFollowsAnchorPivotOffsetAndSize) {
    testing_support::TestWorld world;
    // With anchor and pivot at zero, offset and size are the rectangle itself: (100, 200) plus 400
    // by 800 is the parent that the table assumes.
    auto& parentObject = world.scene().CreateObject("panel");
    parentObject.AddComponent<RectTransform>(glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(100, 200),
                                             glm::vec2(400, 800));
    // An object without a RectTransform in between does not change the layout.
    auto& plain = world.scene().CreateObject("group", &parentObject);
    auto& object = world.scene().CreateObject("widget", &plain);
    const PlaceCase& c = GetParam();
    auto& rect = object.AddComponent<RectTransform>(c.anchor, c.pivot, c.offset, c.size);
    rect.stretch = c.stretch;
    EXPECT_EQ(rect.rect(), c.expected);
    // The parent rectangle is the panel's although the direct parent is the plain group, so the
    // search goes up past objects that have no RectTransform.
    EXPECT_EQ(rect.parentRect(), (CanvasRect{{100, 200}, {500, 1000}}));
}

// GoogleTest accepts only letters, digits and underscores in the name of a case, and the names
// must differ. Spaces, commas, hyphens and apostrophes in the table therefore become underscores,
// as in "pivot_left_of_centre__offset_down".
INSTANTIATE_TEST_SUITE_P(Cases, PlaceTest, testing::ValuesIn(kPlaceCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(LayoutTest, TopLevelWidgetIsPlacedOnTheWholeCanvas) {
    testing_support::TestWorld world;
    auto& object = world.scene().CreateObject("banner");
    auto& rect = object.AddComponent<RectTransform>(glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(0, -10),
                                                    glm::vec2(1080, 200));
    EXPECT_EQ(rect.parent(), nullptr);
    // The anchor is the middle of the top edge, (540, 1920), and the offset lowers the pivot to
    // (540, 1910). A size of 1080 by 200 hung from its top centre then spans 0 to 1080 across and
    // 1710 to 1910 in height.
    EXPECT_EQ(rect.rect(), (CanvasRect{{0, 1710}, {1080, 1910}})) << "without a screen, the reference canvas";
}

TEST(LayoutTest, MovingAParentMovesItsChildren) {
    testing_support::TestWorld world;
    auto& panel = world.scene().CreateObject("panel");
    auto& panelRect = panel.AddComponent<RectTransform>();
    auto& child = world.scene().CreateObject("child", &panel);
    auto& childRect = child.AddComponent<RectTransform>(glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(0, 0),
                                                        glm::vec2(10, 10));
    const glm::vec2 before = childRect.rect().min;
    // The offset is a plain field, written with no call to lay things out again. The child's next
    // rect() must show the change all the same, so a position remembered from the call before
    // would fail here.
    panelRect.offset = {30, -40};
    EXPECT_EQ(childRect.rect().min, before + glm::vec2(30, -40));
}

TEST(CanvasTest, RectanglesAreHalfOpen) {
    // The two rectangles share the edge x = 100. The minimum edge belongs to a rectangle and the
    // maximum edge does not, so a point on the border of two neighbours is in exactly one of them.
    const CanvasRect left{{0, 0}, {100, 100}};
    const CanvasRect right{{100, 0}, {200, 100}};
    EXPECT_FALSE(left.Contains({100, 50}));
    EXPECT_TRUE(right.Contains({100, 50}));
    EXPECT_TRUE(left.Contains({0, 0}));
}

// Every shape of screen: the reference fits inside (cut in height on a landscape screen) and the
// canvas grows along the long side.
struct ScreenCase {
    const char* name;
    // Size in pixels. The scale is the smaller of width / 1080 and height / reference height, and
    // the canvas is the screen divided by it. For 1536 x 2048 that is min(1.4222, 1.0667) =
    // 1.0667, giving 1440 x 1920. In landscape the reference height drops: 1920 for a square, 1440
    // at 16:9 and wider, and 1714.29 at 4:3, which lies between them in proportion to the aspect
    // ratio.
    glm::ivec2 screen;
    glm::vec2 canvas;  // canvas units
    float scale;       // pixels per unit
};

const ScreenCase kScreenCases[] = {
    {"phone_9x16", {540, 960}, {1080, 1920}, 0.5f},
    {"phone_9x16_full", {1080, 1920}, {1080, 1920}, 1},
    {"phone_9x20", {1080, 2400}, {1080, 2400}, 1},
    {"phone_9x21", {1080, 2520}, {1080, 2520}, 1},
    {"tablet_3x4", {1536, 2048}, {1440, 1920}, 1.0667f},
    {"square", {1080, 1080}, {1920, 1920}, 0.5625f},
    {"landscape_4x3", {1024, 768}, {2285.71f, 1714.29f}, 0.448f},
    {"landscape_16x9", {1280, 720}, {2560, 1440}, 0.5f},
    {"landscape_phone", {844, 390}, {3116.31f, 1440}, 0.270833f},
    {"degenerate_zero_as_one_pixel", {0, 0}, {1920, 1920}, 1 / 1920.0f},
};

class ScreenShapeTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenShapeTest, CanvasCoversTheScreenAndFullScreenLayersReachEveryEdge) {
    const ScreenCase& c = GetParam();
    testing_support::TestWorld world;
    platform::Canvas& canvas = platform::Canvas::Of(world.scene());
    // A size of zero in the last case counts as one pixel, so there is no division by zero: one
    // pixel then stands for 1920 units.
    canvas.SetScreen(c.screen);
    EXPECT_NEAR(canvas.size().x, c.canvas.x, 0.01f);
    EXPECT_NEAR(canvas.size().y, c.canvas.y, 0.01f);
    // The table rounds its scales, 1.0667 for 1.06667 for example, so the comparison needs this
    // tolerance.
    EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f);
    // Whatever the shape of the screen, the canvas must not be smaller than the reference, or
    // widgets laid out for it would be cut off. The 0.01 allows for float rounding.
    EXPECT_GE(canvas.size().x, platform::Canvas::kReferenceWidth - 0.01f);
    EXPECT_GE(canvas.size().y, platform::Canvas::ReferenceHeightFor(c.screen) - 0.01f);
    EXPECT_GE(canvas.size().y, platform::Canvas::kLandscapeHeight - 0.01f);

    auto& layer = world.scene().CreateObject("dim").AddComponent<RectTransform>();
    // A size of zero with a full stretch is exactly the canvas, so this compares without a
    // tolerance.
    layer.size = {0, 0};
    layer.stretch = {1, 1};
    EXPECT_EQ(layer.rect(), canvas.Bounds());
    // A bar across the top and a corner badge follow the edges.
    auto& bar = world.scene().CreateObject("bar").AddComponent<RectTransform>(
        glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(0, 0), glm::vec2(0, 100));
    // Stretches across only: the width follows the canvas and the height stays 100, measured down
    // from the top edge.
    bar.stretch = {1, 0};
    EXPECT_EQ(bar.rect(), (CanvasRect{{0, canvas.size().y - 100}, canvas.size()}));
    auto& badge = world.scene().CreateObject("badge").AddComponent<RectTransform>(
        glm::vec2(1, 1), glm::vec2(1, 1), glm::vec2(-30, -30), glm::vec2(300, 100));
    // Anchor and pivot are both the top-right corner, so the badge's own corner is the canvas
    // corner plus the offset, and its size plays no part.
    EXPECT_EQ(badge.rect().max, canvas.size() - glm::vec2(30, 30));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenShapeTest, testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeAreaTest, CornerWidgetsKeepClearOfTheInsetsAndBackdropsDoNot) {
    testing_support::TestWorld world;
    platform::Canvas& canvas = platform::Canvas::Of(world.scene());
    canvas.SetScreen({1080, 2400});  // one pixel per unit
    // The order is left, top, right, bottom. On this 1080 x 2400 canvas the safe area runs from 10
    // to 1080 - 20 = 1060 across and from 60 to 2400 - 120 = 2280 in height.
    canvas.SetSafeInsets({10, 120, 20, 60});
    EXPECT_EQ(canvas.SafeArea(), (CanvasRect{{10, 60}, {1060, 2280}}));

    auto& screen = world.scene().CreateObject("screen");
    auto& backdrop =
        screen.AddComponent<RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), glm::vec2(0));
    backdrop.stretch = {1, 1};
    auto& column =
        world.scene()
            .CreateObject("column", &screen)
            .AddComponent<RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), glm::vec2(0));
    column.stretch = {1, 1};
    // With this flag the widget is laid out in the safe area, while the backdrop, which has the
    // same parent and stretch, keeps the whole canvas. Children need no flag of their own: the
    // corner widget is anchored to the column and so starts at (10, 2280), going down.
    column.safeArea = true;
    auto& corner = world.scene()
                       .CreateObject("corner", &column.gameObject())
                       .AddComponent<RectTransform>(glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 0),
                                                    glm::vec2(100, 100));
    EXPECT_EQ(backdrop.rect(), canvas.Bounds()) << "a dim layer still covers the notch";
    EXPECT_EQ(column.rect(), canvas.SafeArea());
    EXPECT_EQ(corner.rect(), (CanvasRect{{10, 2180}, {110, 2280}}));

    // Insets that meet, or nonsense ones, never give a negative area.
    canvas.SetSafeInsets({800, 0, 800, -5});
    // Left and right insets of 800 add up to 1600 on a canvas 1080 wide. The width stops at 0
    // rather than becoming -520.
    EXPECT_EQ(canvas.SafeArea().size().x, 0);
    EXPECT_EQ(canvas.SafeArea().min.y, 0) << "a negative inset reads as none";
}

TEST(WidgetScaleTest, ScaleGrowsTheRectangleAboutItsPivotChildrenAndAll) {
    testing_support::TestWorld world;
    auto& counter = world.scene().CreateObject("counter");
    auto& rect = counter.AddComponent<RectTransform>(glm::vec2(1, 1), glm::vec2(1, 1), glm::vec2(0),
                                                     glm::vec2(200, 100));
    auto& icon = world.scene()
                     .CreateObject("icon", &counter)
                     .AddComponent<RectTransform>(glm::vec2(0, 0.5f), glm::vec2(0, 0.5f), glm::vec2(0),
                                                  glm::vec2(50, 50));
    // The counter spans (880, 1820)-(1080, 1920), so the middle of its left edge is (880, 1870),
    // and the icon of 50 by 50 is centred on that height.
    EXPECT_EQ(icon.rect(), (CanvasRect{{880, 1845}, {930, 1895}}));
    counter.transform().SetLocalScale(glm::vec3(2, 2, 1));
    // Pivot at the top-right corner: the counter grows left and down from it.
    EXPECT_EQ(rect.rect(), (CanvasRect{{680, 1720}, {1080, 1920}}));
    // Distances from the counter's pivot (1080, 1920) double. The icon's left edge was 200 away
    // and is now 400 away, at 680; its bottom was 75 below and is now 150 below, at 1770.
    EXPECT_EQ(icon.rect(), (CanvasRect{{680, 1770}, {780, 1870}})) << "the child scales with it";
    // layoutRect() leaves the scale out, so it still gives the size the counter had before it
    // grew.
    EXPECT_EQ(rect.layoutRect(), (CanvasRect{{880, 1820}, {1080, 1920}})) << "the layout itself is unchanged";
}

// A window pixel and the canvas point it stands for. Besides the scale, y is turned over: in a 540
// x 960 window the scale is 0.5, so a pixel at height 480 is (960 - 480) / 0.5 = 960 units up.
struct WindowCase {
    const char* name;
    glm::ivec2 window;
    glm::vec2 pixel;   // origin top-left, y down
    glm::vec2 canvas;  // origin bottom-left, y up
};

const WindowCase kWindowCases[] = {
    {"portrait_top_left", {540, 960}, {0, 0}, {0, 1920}},
    {"portrait_bottom_right", {540, 960}, {540, 960}, {1080, 0}},
    {"portrait_centre", {540, 960}, {270, 480}, {540, 960}},
    {"tall_top_left", {1080, 2400}, {0, 0}, {0, 2400}},
    // No bars any more: the window's edges are the canvas' edges.
    {"square_left_edge", {1080, 1080}, {0, 1080}, {0, 0}},
    {"landscape_top_right", {1280, 720}, {1280, 0}, {2560, 1440}},
};

class WindowMappingTest : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowMappingTest, WindowPixelsMapToCanvasAndBack) {
    const WindowCase& c = GetParam();
    // Both conversions are static and take the window size, so no scene or canvas is needed. The
    // way back starts from the computed point, not from the table's, and so checks that the two
    // are inverses.
    const glm::vec2 canvas = platform::Canvas::FromScreen(c.pixel, c.window);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-2);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-2);
    const glm::vec2 back = platform::Canvas::ToScreen(canvas, c.window);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowMappingTest, testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
