#pragma once

namespace platform {

enum class Waveform { sine, triangle, saw, square };

// A phase that runs at a frequency given per sample, so sweeps and vibrato are just changing
// arguments. Output in -1..1. Naive shapes: the synthesiser's sounds are short and filtered.
class Oscillator {
public:
    Oscillator(Waveform shape, int rate, float phase = 0)
        : shape_(shape), step_(1.0f / static_cast<float>(rate)), phase_(phase) {}

    float Next(float frequency);  // Hz

private:
    Waveform shape_;
    float step_;   // seconds per sample
    float phase_;  // 0..1
};

}  // namespace platform
