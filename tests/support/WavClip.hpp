#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// A 16-bit PCM WAV file read back for measuring: levels in dBFS over stretches of time, and the
// moments sounds begin. Throws when the file is not such a WAV.
class WavClip {
public:
    static WavClip Read(const std::string& path);
    // Stereo frames at `rate`, -1..1, for measurements made without a file.
    WavClip(int rate, int channels, std::vector<float> samples);

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double seconds() const { return static_cast<double>(frames()) / rate_; }
    float at(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

    // Over [from, to) seconds; channel -1 takes every channel. Silence is -200 dBFS.
    double RmsDb(double from, double to, int channel = -1) const;
    double PeakDb(double from = 0, double to = 1e9, int channel = -1) const;
    // Frames where the level of `block`-frame blocks rises from below `quietDb` to above
    // `loudDb`: the first frame of the block in which each sound begins.
    std::vector<std::size_t> Onsets(std::size_t block, double quietDb, double loudDb, double from = 0,
                                    double to = 1e9) const;

private:
    std::size_t Frame(double seconds) const;
    int rate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace testing_support
