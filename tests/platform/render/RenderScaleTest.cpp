#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/render/RenderScale.hpp"

namespace {

using platform::RenderScale;

// A device as frame time (seconds) for the scale it draws at and the time so far.
using Device = std::function<double(float scale, double time)>;

struct Played {
    std::map<float, double> timeAt;  // seconds spent at each scale
    int changes = 0;
    float last = 1.0f;
    float lowest = 1.0f;
};

Played Play(const Device& device, double seconds) {
    RenderScale scale;
    Played run;
    for (double t = 0; t < seconds;) {
        const float before = scale.scale();
        const double frame = device(before, t);
        scale.Frame(frame);
        t += frame;
        run.timeAt[before] += frame;
        run.changes += scale.scale() != before ? 1 : 0;
        run.lowest = std::min(run.lowest, scale.scale());
    }
    run.last = scale.scale();
    return run;
}

// Frames costing a fixed part and a part that grows with the pixels drawn.
Device Drawing(double fixedMs, double fullMs) {
    return [=](float s, double) { return (fixedMs + fullMs * s * s) / 1000.0; };
}

TEST(RenderScaleTest, ADeviceThatKeepsUpDrawsEveryPixel) {
    const Played run = Play(Drawing(4, 12), 120);  // 60 frames a second at full size
    EXPECT_EQ(run.changes, 0);
    EXPECT_EQ(run.last, 1.0f);
}

TEST(RenderScaleTest, ASlowDeviceStepsDownToHalfAndNoFurther) {
    const Played run = Play(Drawing(20, 140), 30);  // 6 frames a second at full size
    EXPECT_EQ(run.last, 0.5f);
    EXPECT_EQ(run.lowest, 0.5f);
    EXPECT_EQ(run.changes, 4) << "1, 0.875, 0.75, 0.625, 0.5: a step at a time";
    EXPECT_LT(run.timeAt.at(1.0f), 1.5) << "the first step within a spell of frames";
}

TEST(RenderScaleTest, FramesBetweenFastAndSlowKeepTheScale) {
    const Played run = Play(Drawing(6, 24), 300);  // 30 ms at full size, 24.4 ms at 0.875
    EXPECT_EQ(run.last, 0.875f);
    EXPECT_EQ(run.changes, 1);
}

TEST(RenderScaleTest, AFinerStepThatDoesNotHoldIsTriedEverMoreSeldom) {
    // Fast at 0.75, slow at 0.875: each try up fails, and waits twice as long as the last.
    const Played run = Play(Drawing(2, 31), 600);
    // Two steps down, then a try up and back after 4, 8, 16, 32 s, and once a minute after that.
    EXPECT_LE(run.changes, 2 + 2 * 12);
    EXPECT_GT(run.timeAt.at(0.75f), 0.9 * 600) << "most of the time at the size that keeps up";
    EXPECT_EQ(run.lowest, 0.75f);
}

TEST(RenderScaleTest, ADeviceThatCatchesUpGetsItsPixelsBack) {
    // Slow for 20 s (another app busy), then quick again.
    const Device device = [](float s, double t) { return t < 20 ? 0.1 : (4 + 10 * s * s) / 1000.0; };
    const Played run = Play(device, 60);
    EXPECT_EQ(run.lowest, 0.5f);
    EXPECT_EQ(run.last, 1.0f);
}

TEST(RenderScaleTest, StallsAreNotCounted) {
    // A hidden page sends one frame after seconds; the frames around it keep up.
    const Device device = [](float, double t) {
        return static_cast<int>(t) % 5 == 0 && t - static_cast<int>(t) < 0.02 ? 2.0 : 1.0 / 60;
    };
    const Played run = Play(device, 60);
    EXPECT_EQ(run.changes, 0);
}

}  // namespace
