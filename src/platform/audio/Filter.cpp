/*
 * Turns a cutoff in Hz into the coefficients that Next uses.
 */
#include "platform/audio/Filter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Filter::SetCutoff(float cutoff) {
    // Stays below half the rate, where the tangent has no finite value.
    const float f = std::clamp(cutoff, 10.0f, rate_ * 0.45f);
    g_ = std::tan(3.14159265f * f / rate_);
    norm_ = 1.0f / (1 + damping_ * g_ + g_ * g_);
}

}  // namespace platform
