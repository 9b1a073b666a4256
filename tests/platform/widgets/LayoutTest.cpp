#include <gtest/gtest.h>

#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::CanvasRect;
using platform::RectTransform;

struct PlaceCase {
    const char* name;
    glm::vec2 anchor, pivot, offset, size;
    CanvasRect expected;
};

// Placed inside a parent at (100, 200)-(500, 1000).
const PlaceCase kPlaceCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 575}, {350, 625}}},
    {"top-right corner, pivot at its own top-right", {1, 1}, {1, 1}, {0, 0}, {100, 50}, {{400, 950}, {500, 1000}}},
    {"bottom-left with an offset", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{110, 220}, {210, 270}}},
    {"pivot left of centre, offset down", {0.5f, 0.5f}, {0, 0.5f}, {0, -100}, {40, 40}, {{300, 480}, {340, 520}}},
    {"filling the parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 800}, {{100, 200}, {500, 1000}}},
};

class PlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, RectangleFollowsAnchorPivotOffsetAndSize) {
    testing_support::TestWorld world;
    auto& parentObject = world.scene().CreateObject("panel");
    parentObject.AddComponent<RectTransform>(glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(100, 200), glm::vec2(400, 800));
    // An object without a RectTransform in between does not change the layout.
    auto& plain = world.scene().CreateObject("group", &parentObject);
    auto& object = world.scene().CreateObject("widget", &plain);
    const PlaceCase& c = GetParam();
    auto& rect = object.AddComponent<RectTransform>(c.anchor, c.pivot, c.offset, c.size);
    EXPECT_EQ(rect.rect(), c.expected);
    EXPECT_EQ(rect.parentRect(), (CanvasRect{{100, 200}, {500, 1000}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceTest, testing::ValuesIn(kPlaceCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(LayoutTest, TopLevelWidgetIsPlacedOnTheWholeCanvas) {
    testing_support::TestWorld world;
    auto& object = world.scene().CreateObject("banner");
    auto& rect = object.AddComponent<RectTransform>(glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(0, -10),
                                                    glm::vec2(1080, 200));
    EXPECT_EQ(rect.parent(), nullptr);
    EXPECT_EQ(rect.rect(), (CanvasRect{{0, 1710}, {1080, 1910}}));
}

TEST(LayoutTest, MovingAParentMovesItsChildren) {
    testing_support::TestWorld world;
    auto& panel = world.scene().CreateObject("panel");
    auto& panelRect = panel.AddComponent<RectTransform>();
    auto& child = world.scene().CreateObject("child", &panel);
    auto& childRect = child.AddComponent<RectTransform>(glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(10, 10));
    const glm::vec2 before = childRect.rect().min;
    panelRect.offset = {30, -40};
    EXPECT_EQ(childRect.rect().min, before + glm::vec2(30, -40));
}

TEST(CanvasTest, RectanglesAreHalfOpen) {
    const CanvasRect left{{0, 0}, {100, 100}};
    const CanvasRect right{{100, 0}, {200, 100}};
    EXPECT_FALSE(left.Contains({100, 50}));
    EXPECT_TRUE(right.Contains({100, 50}));
    EXPECT_TRUE(left.Contains({0, 0}));
}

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
    // A square window shows the canvas at 1080/1920 scale, with bars left and right.
    {"square_centre", {1080, 1080}, {540, 540}, {540, 960}},
    {"square_canvas_left_edge", {1080, 1080}, {236.25f, 1080}, {0, 0}},
    // A wide-short window: bars left and right as well.
    {"landscape_top_of_canvas", {1920, 1080}, {960, 0}, {540, 1920}},
};

class WindowMappingTest : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowMappingTest, WindowPixelsMapToCanvasAndBack) {
    const WindowCase& c = GetParam();
    const glm::vec2 canvas = platform::Canvas::FromWindow(c.pixel, c.window);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3);
    const glm::vec2 back = platform::Canvas::ToWindow(canvas, c.window);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowMappingTest, testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
