#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace platform {

// A horizontal bar filled from the left in proportion to its value between min and max. The
// value is always kept within them: setting any of the three clamps it again. Owned by its
// GameObject.
class Slider : public Component {
public:
    glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 1};  // RGBA, 0..1
    glm::vec4 fillColor{0.3f, 0.8f, 0.3f, 1};        // RGBA, 0..1

    Slider() = default;
    Slider(float minValue, float maxValue, float value);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }

    // Below min gives min, else above max gives max (so with min above max, low values go to
    // min and the rest to max). A NaN is ignored: the value stays where it was.
    void SetValue(float value);
    void SetMinValue(float min);
    void SetMaxValue(float max);

    // Where the value stands between min and max, 0..1; 0 when they are equal.
    float normalizedValue() const;

private:
    float Clamp(float v) const;

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace platform
