#include "ui/LoadingSplash.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"

namespace game {

void LoadingSplash::OnEnable() {
    if (stripeHome_.empty()) {
        for (const auto& stripe : stripes) stripeHome_.push_back(stripe ? stripe->offset.x : 0);
        if (legLeft) legHome_ = legLeft->offset.x;
    }
    age_ = 0;
    Place();
}

void LoadingSplash::OnUpdate() {
    age_ += platform::Time::deltaTime();
    Place();
}

void LoadingSplash::Place() {
    // The stripes drift by up to one pitch and then start over: the band looks endless.
    const float drift = std::fmod(age_ * stripeSpeed, stripePitch);
    for (std::size_t i = 0; i < stripes.size() && i < stripeHome_.size(); ++i) {
        if (stripes[i]) stripes[i]->offset.x = stripeHome_[i] + drift;
    }
    if (walker) {
        // From off the band's left edge to off its right one, then again.
        const platform::RectTransform* band = walker->parent();
        const float width = band ? band->rect().size().x : 1080;
        const float path = width + 2 * walker->size.x;
        walker->offset.x = std::fmod(age_ * walkSpeed, path) - walker->size.x;
    }
    const float swing = std::sin(age_ * 6.2831853f / strideSeconds) * 14;
    if (legLeft) legLeft->offset.x = legHome_ + swing;
    if (legRight) legRight->offset.x = -legHome_ - swing;
    if (bar) bar->SetValue(seconds > 0 ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f);
}

}  // namespace game
