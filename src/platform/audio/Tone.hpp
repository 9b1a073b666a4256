#pragma once
#include <cstdint>

#include "platform/audio/Envelope.hpp"
#include "platform/audio/Oscillator.hpp"

namespace platform {

enum class FilterType { none, low, band, high };

// One note of the synthesiser: an oscillator, noise, or both, through an optional filter, shaped
// by an envelope. Frequencies glide exponentially over the note (glide 2: an octave up).
struct Tone {
    Waveform shape = Waveform::sine;
    float frequency = 440;   // Hz at the start
    float glide = 1;         // frequency ratio at the end of the note
    float vibrato = 0;       // depth as a frequency ratio (0.02: two per cent)
    float vibratoRate = 5;   // Hz
    float noise = 0;         // 0: oscillator only .. 1: noise only
    std::uint32_t seed = 1;  // the noise's sequence
    FilterType filter = FilterType::none;
    float cutoff = 2000;     // Hz at the start
    float cutoffGlide = 1;   // cutoff ratio at the end of the note
    float resonance = 0.7f;  // Q
    Envelope envelope;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right, for stereo targets

    // Seconds until the note is over: the envelope's length, else until its decay is inaudible.
    float seconds() const;
};

}  // namespace platform
