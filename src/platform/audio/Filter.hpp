#pragma once

namespace platform {

// A resonant state-variable filter (the trapezoidal form, stable at any cutoff below Nyquist):
// one input sample gives low-, band- and high-pass outputs at once. Cutoff may change per sample.
class Filter {
public:
    struct Out {
        float low, band, high;
    };

    explicit Filter(int rate, float resonance = 0.7f)
        : rate_(static_cast<float>(rate)), damping_(1.0f / resonance) {}

    Out Next(float input, float cutoff);  // cutoff in Hz
    float Low(float input, float cutoff) { return Next(input, cutoff).low; }
    float Band(float input, float cutoff) { return Next(input, cutoff).band; }
    float High(float input, float cutoff) { return Next(input, cutoff).high; }

private:
    float rate_;
    float damping_;  // 1 / Q
    float s1_ = 0, s2_ = 0;
    float lastCutoff_ = -1, g_ = 0;
};

}  // namespace platform
