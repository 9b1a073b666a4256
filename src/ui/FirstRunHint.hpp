#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// Teaches the one control on a first start: on level 1 a hand says "hold to walk" until the
// finger first goes down; on level 2, as the player nears the first hazard, it says "lift to
// stop" until the finger first comes up. Each lesson is shown until it is done and then never
// again: how far the player got is the int preference "HintsSeen" (0 nothing, 1 holding, 2
// both). Lives on a layer that is always active. Owned by its object; the scene data wires it.
class FirstRunHint : public platform::Component {
public:
    enum class Lesson { none, hold, lift };

    platform::Ref<platform::GameObject> hint;  // the hand and its caption
    platform::Ref<platform::Text> caption;
    platform::Ref<platform::RectTransform> hand;  // bobs to show the gesture, unless motion is reduced

    float nearDistance = 6;  // units before the first hazard at which "lift to stop" shows

    static constexpr const char* kPrefKey = "HintsSeen";

    Lesson showing() const { return showing_; }

    void OnUpdate() override;

private:
    Lesson Due();
    void Show(Lesson lesson);
    void Learnt(std::int32_t stage);
    std::optional<float> FirstHazardZ();
    void Animate();

    Lesson showing_ = Lesson::none;
    std::optional<float> hazardZ_;  // of the street it was looked up in
    const platform::GameObject* street_ = nullptr;
    glm::vec2 handRest_{0, 0};
    bool handRestKnown_ = false;
    float age_ = 0;
};

}  // namespace game
