#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// Sound as float samples in -1..1, channels interleaved. A plain value.
struct Pcm {
    int rate = 44100;  // frames per second
    int channels = 1;
    std::vector<float> samples;

    Pcm() = default;
    Pcm(int rate, int channels, std::size_t frames)
        : rate(rate), channels(channels), samples(frames * static_cast<std::size_t>(channels), 0.0f) {}

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

}  // namespace platform
