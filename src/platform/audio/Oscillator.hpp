#pragma once

namespace platform {

enum class Waveform { sine, triangle, saw, square };

// A phase that runs at a frequency given per sample, so sweeps and vibrato are just changing
// arguments. Output in -1..1. Naive shapes: the synthesiser's sounds are short and filtered.
class Oscillator {
public:
    Oscillator(Waveform shape, int rate, float phase = 0)
        : shape_(shape), step_(1.0f / static_cast<float>(rate)), phase_(phase) {}

    float Next(float frequency) {  // Hz
        const float p = phase_;
        phase_ += frequency * step_;
        if (phase_ >= 1) phase_ -= static_cast<float>(static_cast<int>(phase_));
        switch (shape_) {
            case Waveform::sine:
                return Sine(p);
            case Waveform::triangle:
                return 4.0f * (p < 0.5f ? p : 1 - p) - 1.0f;
            case Waveform::saw:
                return 2.0f * p - 1.0f;
            case Waveform::square:
                return p < 0.5f ? 1.0f : -1.0f;
        }
        return 0;
    }

    // sin(2 pi p) for p in 0..1, to about 1e-3: a parabola per half, refined once.
    static float Sine(float p) {
        const float x = p < 0.5f ? p : p - 1;  // -0.5..0.5, one period
        const float y = 8 * x * (1 - 2 * (x < 0 ? -x : x));
        return y * (0.775f + 0.225f * (y < 0 ? -y : y));
    }

private:
    Waveform shape_;
    float step_;   // seconds per sample
    float phase_;  // 0..1
};

}  // namespace platform
