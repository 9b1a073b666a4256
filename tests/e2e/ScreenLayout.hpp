#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/widgets/CanvasRect.hpp"

namespace platform {
class Scene;
}

namespace e2e {

// The layout of the screen as a player meets it, read from the widgets and the camera.
class ScreenLayout {
public:
    struct Box {
        std::string name;
        platform::CanvasRect rect;
        bool button = false;
    };

    // Each thing laid out on the screen that is on show: the widgets and groups hung in the
    // layers and columns that span the screen or its safe area (not the parts inside them),
    // above the topmost full-screen panel that blocks taps, which covers what lies beneath it.
    static std::vector<Box> Boxes(const platform::Scene& scene);
    // The full-screen panels on show (dims, splash), by name.
    static std::vector<Box> Backdrops(const platform::Scene& scene);
    // The box the player's character covers on the canvas, seen through the scene's camera in
    // the pose it was last drawn in.
    static platform::CanvasRect Character(const platform::Scene& scene);

    static float Overlap(const platform::CanvasRect& a, const platform::CanvasRect& b);  // area, canvas units
};

}  // namespace e2e
