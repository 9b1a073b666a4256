#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Status.hpp"

namespace platform {
class Scene;
}

namespace app {

// The game's state as one JSON object (the --dump-state file): time, game and player state,
// level, purse, gift time, the player, the street, the screen (with the buttons a finger can
// press and where, and the focused one) and the shop, and with a scene its
// pause and frame profile. Reads the managers' single instances; a manager that is missing leaves
// its fields out.
class StateDump {
public:
    static nlohmann::json Capture(const platform::Scene* scene = nullptr);
    // Every button a finger can press now, in the order a tap tries them (topmost first), as
    // {"name", "x", "y", "width", "height"} in pixels of a screen of that size, origin at its
    // top-left corner (the dump's "screen.buttons": the frame's pixels).
    static nlohmann::json Buttons(platform::Scene& scene, glm::ivec2 pixels);
    // The buttons the focus of a keyboard or a gamepad can be on now (the top layer's, in
    // reading order) as Buttons gives them, each with its accessible name ("label") and a
    // switch's state ("on": true or false), and the focus: {"focus": object name or null,
    // "shown": whether its ring is drawn, "buttons": [...]}. The page's accessible twins.
    static nlohmann::json Focus(platform::Scene& scene, glm::ivec2 pixels);
    // Writes Capture(scene) to the file.
    static platform::Status Write(const std::string& path, const platform::Scene* scene);
};

}  // namespace app
