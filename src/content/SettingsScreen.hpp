#pragma once
#include <glm/glm.hpp>

#include "platform/core/GameObject.hpp"

namespace platform {
class Button;
}

namespace game {
class SettingsPanel;
}

namespace content {

// The settings panel: a card over a dim that covers the whole screen with a switch each
// for music, sound, vibration and less motion ("MusicToggle", "SoundToggle", "VibrationToggle",
// "MotionToggle"), where the platform can hand files to the player "ExportButton" and
// "ImportButton" (ProgressFiles), and "SettingsClose"; and the gear button ("SettingsButton")
// that opens it from any screen.
class SettingsScreen {
public:
    // The panel as the newest child of `canvas` (so over what was built before it), hidden, and
    // the SettingsPanel that drives it on `canvas`.
    static game::SettingsPanel& Build(platform::GameObject& canvas);
    // A gear that opens the panel, hung on `parent` at `anchor` (also its pivot) and `offset`.
    static platform::Button& AddGearButton(platform::GameObject& parent, glm::vec2 anchor, glm::vec2 offset);
};

}  // namespace content
