#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/AudioSink.hpp"

namespace platform {

// A look-ahead peak limiter in front of another sink: the mix can be loud and never pass the
// ceiling. Each frame's gain is the least any frame within the look-ahead asks for (so a peak
// is met at full depth as it arrives), eased in over the look-ahead and let back up over the
// release, so gain never jumps. Quiet stretches pass through untouched (gain exactly 1). The
// frames come out as late as the look-ahead and are handed on at their own place in time: the
// first `latency` frames of output are dropped and Finish pushes the last ones out, so frame n
// of what the next sink gets is frame n of what came in. Stereo only. Holds a reference to the
// next sink, which must outlive it; allocates only at construction.
class Limiter final : public AudioSink {
public:
    struct Settings {
        int rate = 44100;                 // frames per second
        float ceiling = 0.9f;             // linear full scale (-0.9 dBFS): no sample goes past it
        float lookAheadSeconds = 0.005f;  // seconds
        float releaseSeconds = 0.15f;     // seconds for the gain to recover two thirds of the way
    };

    Limiter(AudioSink& next, Settings settings);

    void Write(const float* interleaved, std::size_t frames) override;
    // Hands on what is still held back (the last look-ahead's worth), as if silence followed;
    // what comes after is ignored. Once only: a second call does nothing.
    void Finish();

    std::size_t latency() const { return delay_; }
    float gain() const { return gain_; }        // the gain of the last frame out
    float deepest() const { return deepest_; }  // the least gain so far

private:
    void Frame(float left, float right, float* out);
    void Push(float left, float right, std::size_t& count);

    AudioSink& next_;
    float ceiling_;
    float release_;  // share of the way back to 1 per frame
    std::size_t delay_;
    // Frames held back, and their wanted gains as a window whose least is kept at its front.
    std::vector<float> held_;
    std::size_t heldAt_ = 0;
    std::vector<float> wantValue_;
    std::vector<std::size_t> wantIndex_;
    std::size_t wantHead_ = 0, wantCount_ = 0;
    // The eased gains of the last look-ahead and their sum, for the moving average.
    std::vector<float> eased_;
    std::size_t easedAt_ = 0;
    double easedSum_;
    double perWindow_;  // 1 / the window's length
    float recovering_ = 1;
    std::size_t frame_ = 0;
    float gain_ = 1, deepest_ = 1;
    std::vector<float> out_;
    bool finished_ = false;
};

}  // namespace platform
