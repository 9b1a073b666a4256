/*
 * Renders sounds from the bank into sample buffers and judges them by measurement, with nothing
 * played aloud. Small helpers reduce a buffer to its peak, its largest frame-to-frame steps or its
 * RMS level. One test sets the later passes of two music loops against their first pass, and the
 * other holds each listed cue to its declared length, a level range and a clean ending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SoundCues.hpp"
#include "content/Sounds.hpp"

namespace {

float Peak(const platform::Pcm& pcm) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The biggest step from one frame to the next, within the sound and across its loop point.
std::pair<float, float> Steps(const platform::Pcm& pcm) {
    const auto channels = static_cast<std::size_t>(pcm.channels);
    const std::size_t frames = pcm.frames();
    float inside = 0, seam = 0;
    // Channels are interleaved, so neighbours in time lie `channels` apart: in stereo, frame 3 of
    // channel 1 is sample 7. At least one frame is needed, as `frames - 1` is unsigned.
    for (std::size_t c = 0; c < channels; ++c) {
        for (std::size_t f = 1; f < frames; ++f)
            inside = std::max(inside,
                              std::fabs(pcm.samples[f * channels + c] - pcm.samples[(f - 1) * channels + c]));
        seam = std::max(seam, std::fabs(pcm.samples[c] - pcm.samples[(frames - 1) * channels + c]));
    }
    return {inside, seam};
}

platform::Pcm Rendered(std::string_view cue) {
    const auto bank = content::Sounds::Bank();
    return bank->at(*bank->Find(cue)).Render();
}

double Rms(const float* samples, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // The floor of 1 makes an empty range give 0 instead of 0/0.
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(count, 1)));
}

// A loop of several eight-second passes (four bars of chords) changes from pass to pass, so
// an hour of play is not one riff over and over.
TEST(SoundsTest, EachPassOfAMusicLoopDiffersFromTheFirst) {
    for (const std::string_view cue : {game::cue::kMusicMenu, game::cue::kMusicPlay}) {
        SCOPED_TRACE(std::string(cue));
        const platform::Pcm pcm = Rendered(cue);
        // Counted in samples, not frames: 48000 Hz stereo gives 768000.
        const std::size_t pass = 8 * static_cast<std::size_t>(pcm.rate * pcm.channels);
        ASSERT_GE(pcm.samples.size(), 2 * pass) << "two passes at least";
        // Whole passes also keep `at + i` below inside the buffer.
        ASSERT_EQ(pcm.samples.size() % pass, 0u) << "whole passes";
        const double level = Rms(pcm.samples.data(), pass);
        for (std::size_t at = pass; at < pcm.samples.size(); at += pass) {
            std::vector<float> change(pass);
            for (std::size_t i = 0; i < pass; ++i) change[i] = pcm.samples[at + i] - pcm.samples[i];
            // An exact repeat subtracts to 0; with a first-pass level of 0.2, the difference must
            // exceed 0.06.
            EXPECT_GT(Rms(change.data(), pass), 0.3 * level) << "pass " << at / pass + 1;
        }
    }
}

TEST(SoundsTest, EveryCueHasOneSoundOfItsLengthAudibleUnclippedAndLoopsWithoutAClick) {
    const auto bank = content::Sounds::Bank();
    // Equal counts, with each cue found below, rule out leftover sounds.
    EXPECT_EQ(bank->size(), game::cue::kAll.size()) << "no sound without a cue";
    for (const std::string_view cue : game::cue::kAll) {
        SCOPED_TRACE(std::string(cue));
        const auto id = bank->Find(cue);
        ASSERT_TRUE(id.has_value());
        const platform::SoundDef& def = bank->at(*id);
        const platform::Pcm pcm = def.Render();
        EXPECT_EQ(pcm.frames(), def.frames());
        const float peak = Peak(pcm);
        EXPECT_GT(peak, 0.5f) << "levelled, not faint";
        EXPECT_LE(peak, 1.0f) << "never past full scale";
        const auto [inside, seam] = Steps(pcm);
        if (def.loop) {
            // The limit scales with the sound's own steps: a largest inner step of 0.1 allows a
            // seam of 0.101.
            EXPECT_LE(seam, inside * 1.01f) << "the end runs into the start like any other step";
        } else {
            EXPECT_LT(std::fabs(pcm.samples.back()), 0.02f) << "a one-shot ends in silence";
        }
    }
}

}  // namespace
