#pragma once
#include <glm/glm.hpp>

#include "platform/widgets/CanvasRect.hpp"

namespace platform {

// The portrait reference canvas every widget is laid out on: 1080 x 1920 canvas units, x right,
// y up, origin at the bottom-left corner. A window shows the whole canvas, scaled uniformly and
// centred (bars on the long side when the window's shape differs).
class Canvas {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;

    // Where the canvas sits in a window.
    struct Fit {
        float scale = 1;          // window pixels per canvas unit
        glm::vec2 topLeft{0, 0};  // window pixel of the canvas' top-left corner
    };

    static CanvasRect Bounds() { return {{0, 0}, {kWidth, kHeight}}; }
    static Fit FitTo(glm::ivec2 windowSize);
    // Window pixels have their origin at the top-left corner, y down (as windows report them).
    static glm::vec2 FromWindow(glm::vec2 pixel, glm::ivec2 windowSize);
    static glm::vec2 ToWindow(glm::vec2 canvasPoint, glm::ivec2 windowSize);
};

}  // namespace platform
