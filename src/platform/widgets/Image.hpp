#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace platform {

// A filled rectangle of its object's RectTransform. Owned by its GameObject.
class Image final : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};  // RGBA, 0..1
    // Taps on this image stop here: buttons drawn beneath it cannot be reached through it, by a
    // pointer or by a tap by name (the loading panel, dialogs, pop-ups and the advert set this).
    bool blocksTaps = false;
    // Canvas units; 0 is square, half the shorter side or more a pill or a circle. A button's
    // face is rounded whatever this says.
    float cornerRadius = 0;
    // More than 0: a toothed wheel of that many teeth, with a hole at its hub, inscribed in the
    // rectangle (its shorter side is the wheel's span) instead of the rectangle itself.
    int teeth = 0;

    Image() = default;
    explicit Image(glm::vec4 color, bool blocksTaps = false) : color(color), blocksTaps(blocksTaps) {}
};

}  // namespace platform
