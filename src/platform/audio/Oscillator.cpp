/*
 * Gives the waveform at the current phase and moves the phase on for the next call, so the first
 * sample is that of the starting phase.
 */
#include "platform/audio/Oscillator.hpp"

#include <cmath>

namespace platform {

float Oscillator::Next(float frequency) {
    const float p = phase_;
    phase_ += frequency * step_;
    // Keeps the fraction: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    phase_ -= std::floor(phase_);
    switch (shape_) {
        case Waveform::sine:
            return std::sin(6.2831853f * p);
        case Waveform::triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Waveform::saw:
            return 2.0f * p - 1.0f;
        case Waveform::square:
            return p < 0.5f ? 1.0f : -1.0f;
    }
    return 0;
}

}  // namespace platform
