#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Status.hpp"

namespace platform {
class Scene;
}

namespace app {

// The game's state as one JSON object (the --dump-state file): time, game and player state,
// level, purse, gift time, the player, the street, the screen and the shop, and with a scene its
// pause and frame profile. Reads the managers' single instances; a manager that is missing leaves
// its fields out.
class StateDump {
public:
    static nlohmann::json Capture(const platform::Scene* scene = nullptr);
    // Writes Capture(scene) to the file.
    static platform::Status Write(const std::string& path, const platform::Scene* scene);
};

}  // namespace app
