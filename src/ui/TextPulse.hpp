#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace game {

// Pops its object up each time the label's text changes, then eases it back to its size: the
// second-chance number pulses with every step of the countdown. Still while motion is reduced.
// Owned by its object.
class TextPulse : public platform::Component {
public:
    platform::Ref<platform::Text> label;
    float peakScale = 1.4f;  // right after a change
    float seconds = 0.35f;   // back to 1 over this long

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply(float scale);

    std::string seen_;
    float age_ = 0;
};

}  // namespace game
