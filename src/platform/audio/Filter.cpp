#include "platform/audio/Filter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Filter::Out Filter::Next(float input, float cutoff) {
    if (cutoff != lastCutoff_) {
        // Recomputed only when the cutoff moves: the tangent is the costly part.
        const float f = std::clamp(cutoff, 10.0f, rate_ * 0.45f);
        g_ = std::tan(3.14159265f * f / rate_);
        lastCutoff_ = cutoff;
    }
    const float g = g_;
    const float k = damping_;
    const float high = (input - (k + g) * s1_ - s2_) / (1 + k * g + g * g);
    const float band = g * high + s1_;
    const float low = g * band + s2_;
    s1_ = g * high + band;
    s2_ = g * band + low;
    return {low, band, high};
}

}  // namespace platform
