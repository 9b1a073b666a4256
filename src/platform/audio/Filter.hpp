#pragma once

namespace platform {

// A resonant state-variable filter (the trapezoidal form, stable at any cutoff below Nyquist):
// one input sample gives low-, band- and high-pass outputs at once.
class Filter {
public:
    struct Out {
        float low, band, high;
    };

    explicit Filter(int rate, float resonance = 0.7f)
        : rate_(static_cast<float>(rate)), damping_(1.0f / resonance) {}

    // In Hz. Moving it costs a tangent, so sweeps move it every few samples rather than every one.
    void SetCutoff(float cutoff);
    Out Next(float input) {
        const float high = (input - (damping_ + g_) * s1_ - s2_) * norm_;
        const float band = g_ * high + s1_;
        const float low = g_ * band + s2_;
        s1_ = g_ * high + band;
        s2_ = g_ * band + low;
        return {low, band, high};
    }

private:
    float rate_;
    float damping_;  // 1 / Q
    float s1_ = 0, s2_ = 0;
    float g_ = 0, norm_ = 1;
};

}  // namespace platform
