/*
 * Clamps a value into its range whenever the value or a limit is set, and turns it into a fill
 * share.
 */
#include "platform/widgets/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Slider::Slider(float minValue, float maxValue, float value) : min_(minValue), max_(maxValue) {
    SetValue(value);
}

float Slider::Clamp(float v) const {
    if (v < min_) return min_;
    if (v > max_) return max_;
    return v;
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) return;
    value_ = Clamp(value);
}

void Slider::SetMinValue(float min) {
    if (std::isnan(min)) return;
    min_ = min;
    // Narrowing the range moves the value; widening it again does not bring the old one back.
    value_ = Clamp(value_);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max)) return;
    max_ = max;
    value_ = Clamp(value_);
}

float Slider::normalizedValue() const {
    // Negated so that NaN limits also give 0.
    if (!(max_ > min_)) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

}  // namespace platform
