#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Limiter.hpp"

namespace {

using platform::Limiter;

// Keeps what the limiter hands on.
struct Kept final : platform::AudioSink {
    std::vector<float> samples;
    void Write(const float* interleaved, std::size_t frames) override {
        samples.insert(samples.end(), interleaved, interleaved + 2 * frames);
    }
};

constexpr int kRate = 44100;

// Stereo frames of a 440 Hz tone at `level` for `seconds`, the right a little quieter.
std::vector<float> Tone(float level, double seconds) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const auto s = static_cast<float>(std::sin(2 * 3.14159265 * 440 * i / kRate)) * level;
        out.push_back(s);
        out.push_back(0.8f * s);
    }
    return out;
}

std::vector<float> Join(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// In pieces of uneven size, as a game's frames come, then finished.
std::vector<float> Limit(const std::vector<float>& in, Limiter::Settings settings = {}) {
    Kept kept;
    Limiter limiter(kept, settings);
    std::size_t at = 0;
    for (std::size_t step = 1; at < in.size() / 2; step = step * 7 % 997 + 1) {
        const std::size_t n = std::min(step, in.size() / 2 - at);
        limiter.Write(in.data() + 2 * at, n);
        at += n;
    }
    limiter.Finish();
    limiter.Finish();  // harmless
    return kept.samples;
}

TEST(LimiterTest, WhatStaysUnderTheCeilingComesOutAsItWentInAtItsOwnPlaceInTime) {
    const std::vector<float> in = Tone(0.85f, 0.5);
    EXPECT_EQ(Limit(in), in);
}

TEST(LimiterTest, PeaksAreHeldToTheCeilingAndTheGainNeverJumpsOrStaysDown) {
    // Quiet, then loud (twice and four times full scale, and one lone spike), then quiet again.
    std::vector<float> in =
        Join({Tone(0.3f, 0.3), Tone(2.0f, 0.2), Tone(0.3f, 0.2), Tone(4.0f, 0.05), Tone(0.3f, 1.0)});
    in[2 * kRate / 10] = 6;  // a spike in the quiet start
    const std::vector<float> out = Limit(in);
    ASSERT_EQ(out.size(), in.size()) << "every frame out, none added";
    // The gain of each frame loud enough to read it from, and its change per frame since the last.
    float loudest = 0, steepest = 0, lastGain = 1;
    std::size_t lastFrame = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        loudest = std::max(loudest, std::fabs(out[i]));
        if (i % 2 == 0 && std::fabs(in[i]) > 0.05f) {
            const float gain = out[i] / in[i];
            EXPECT_LE(gain, 1.0f + 1e-6f);
            steepest = std::max(steepest, std::fabs(gain - lastGain) / static_cast<float>(i / 2 - lastFrame));
            lastGain = gain;
            lastFrame = i / 2;
        }
    }
    EXPECT_LE(loudest, 0.9f + 1e-5f) << "never past the ceiling";
    // The deepest fall, to 0.15 for the spike over 5 ms at 44.1 kHz, is 0.004 a frame.
    EXPECT_LT(steepest, 0.005f) << "gain eased, never switched";
    // Nine tenths of a second into the quiet end, the gain is back within half a per cent.
    const std::size_t late = in.size() - 2 * kRate / 10;
    EXPECT_NEAR(out[late] / in[late], 1.0f, 5e-3f);
}

TEST(LimiterTest, AFrameOfTheLoudestPartIsBroughtDownToTheCeilingNotFurther) {
    const std::vector<float> in = Join({Tone(0.2f, 0.2), Tone(1.8f, 0.3), Tone(0.2f, 0.2)});
    const std::vector<float> out = Limit(in);
    float loudest = 0;
    for (std::size_t i = 2 * kRate / 5; i < 2 * kRate / 2; ++i)
        loudest = std::max(loudest, std::fabs(out[i]));
    EXPECT_GT(loudest, 0.85f) << "a steady loud tone sits just under the ceiling";
}

TEST(LimiterTest, LessThanALookAheadOfSoundStillComesOutWhole) {
    const std::vector<float> in = Tone(1.5f, 0.002);
    const std::vector<float> out = Limit(in);
    ASSERT_EQ(out.size(), in.size());
    for (float s : out) EXPECT_LE(std::fabs(s), 0.9f + 1e-5f);
}

}  // namespace
