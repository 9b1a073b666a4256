#include "ui/TextPulse.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Time.hpp"
#include "platform/widgets/Text.hpp"

namespace game {

void TextPulse::OnEnable() {
    // The text shown when the panel opens pulses too: it is the first step.
    seen_.clear();
    age_ = seconds;
    Apply(1);
}

void TextPulse::OnUpdate() {
    if (label && label->text != seen_) {
        seen_ = label->text;
        age_ = 0;
    } else {
        age_ += platform::Time::deltaTime();
    }
    const bool still = platform::ReducedMotion::On(scene());
    const float t = seconds > 0 && !still ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
    const float ease = 1 - (1 - t) * (1 - t);  // fast out, soft landing
    Apply(peakScale + (1 - peakScale) * ease);
}

void TextPulse::Apply(float scale) { transform().SetLocalScale(glm::vec3(scale, scale, 1)); }

}  // namespace game
