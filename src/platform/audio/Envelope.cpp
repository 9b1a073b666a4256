/*
 * Works out the level from the time alone and keeps no state, so times can be asked for in any
 * order.
 */
#include "platform/audio/Envelope.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

float Envelope::At(float t) const {
    if (t < 0) return 0;
    float level = 1;
    if (t < attack) {
        level = t / attack;
    } else if (decay > 0) {
        level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    } else {
        level = sustain;
    }
    if (length > 0) {
        if (t >= length) return 0;
        const float left = length - t;
        // With length 1 and release 0.2, t = 0.9 has 0.1 left and halves the level.
        if (release > 0 && left < release) level *= left / release;
    }
    return std::clamp(level, 0.0f, 1.0f);
}

}  // namespace platform
