#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class RectTransform;
class Slider;
}  // namespace platform

namespace game {

// Keeps the loading panel alive while the game starts behind it: the zebra's stripes drift, a
// small walker crosses over them with swinging legs, and the bar fills over the start-up's wait.
// Cosmetic only: it reads game time and moves widgets, nothing else. Owned by the panel's
// object; starts over each time the panel is shown.
class LoadingSplash : public platform::Component {
public:
    std::vector<platform::Ref<platform::RectTransform>> stripes;  // laid out `stripePitch` apart
    platform::Ref<platform::RectTransform> walker;                // hung on the band's left edge
    platform::Ref<platform::RectTransform> legLeft, legRight;
    platform::Ref<platform::Slider> bar;

    float stripePitch = 180;  // canvas units from one stripe to the next
    float stripeSpeed = 45;   // canvas units per second
    float walkSpeed = 300;    // canvas units per second
    float strideSeconds = 0.5f;
    float seconds = 5;  // the wait the bar fills over

    void OnEnable() override;
    void OnUpdate() override;

    float age() const { return age_; }

private:
    void Place();

    float age_ = 0;
    std::vector<float> stripeHome_;  // each stripe's x offset as laid out
    float legHome_ = 0;              // the left leg's x offset as laid out
};

}  // namespace game
