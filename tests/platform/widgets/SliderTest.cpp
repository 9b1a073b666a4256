/*
 * Checks that a slider keeps its value inside its bounds whichever of the three is changed, and
 * how it reports progress as a fraction. Each setter applies the limits at once, so a value pulled
 * along by a bound stays there. Tests therefore set bounds and value in a deliberate order and
 * read the result directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/widgets/Slider.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Slider;

struct ClampCase {
    const char* name;
    float min, max, set;
    float expected;
};

const ClampCase kClampCases[] = {
    {"inside", 0, 40, 3.2f, 3.2f},      {"below_min", 0, 40, -5, 0},
    {"above_max", 0, 40, 41, 40},       {"at_max", 0, 40, 40, 40},
    {"negative_range", -10, -2, 0, -2}, {"min_equals_max", 5, 5, 7, 5},
    {"infinity", 0, 40, INFINITY, 40},  {"minus_infinity", 0, 40, -INFINITY, 0},
};

class SliderClampTest : public testing::TestWithParam<ClampCase> {};

// The bounds are set before the value, so the final clamp uses the limits of the case. An infinite
// input lands on the nearest bound: INFINITY with 0 to 40 gives 40.
TEST_P(SliderClampTest, ValueIsKeptWithinMinAndMax) {
    testing_support::TestWorld world;
    auto& slider = world.scene().CreateObject("bar").AddComponent<Slider>();
    const ClampCase& c = GetParam();
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest, testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderTest, MovingTheBoundsPullsTheValueAlong) {
    testing_support::TestWorld world;
    auto& slider = world.scene().CreateObject("bar").AddComponent<Slider>(0.0f, 100.0f, 80.0f);
    slider.SetMaxValue(50);
    EXPECT_FLOAT_EQ(slider.value(), 50);
    slider.SetMinValue(60);  // above the max now: the value goes to the min
    // With the bounds crossed at 60 and 50, the lower bound wins.
    EXPECT_FLOAT_EQ(slider.value(), 60);
}

TEST(SliderTest, ProgressBarSetUpForAStreet) {
    // The level bar: value 0, then max to the finish, then min to the spawn point.
    testing_support::TestWorld world;
    auto& slider = world.scene().CreateObject("bar").AddComponent<Slider>(0.0f, 1.0f, 0.7f);
    slider.SetValue(0);
    slider.SetMaxValue(140);
    // Raising the minimum pulls the value from 0 to 20. Later, 80 lies at (80 - 20) / (140 - 20) =
    // 0.5 of the range.
    slider.SetMinValue(20);
    EXPECT_FLOAT_EQ(slider.value(), 20);
    slider.SetValue(80);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
}

TEST(SliderTest, NaNLeavesTheSliderAsItWas) {
    testing_support::TestWorld world;
    auto& slider = world.scene().CreateObject("bar").AddComponent<Slider>(0.0f, 10.0f, 4.0f);
    // NaN fails every ordered comparison, so a plain clamp could let it through; each setter has
    // to ignore it.
    slider.SetValue(NAN);
    slider.SetMinValue(NAN);
    slider.SetMaxValue(NAN);
    EXPECT_FLOAT_EQ(slider.value(), 4);
    EXPECT_FLOAT_EQ(slider.minValue(), 0);
    EXPECT_FLOAT_EQ(slider.maxValue(), 10);
}

TEST(SliderTest, NormalizedValueOfAnEmptyRangeIsZero) {
    testing_support::TestWorld world;
    auto& slider = world.scene().CreateObject("bar").AddComponent<Slider>(3.0f, 3.0f, 3.0f);
    // Here the usual formula would divide zero by zero and give NaN.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

}  // namespace
