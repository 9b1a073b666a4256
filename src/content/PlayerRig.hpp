#pragma once
#include <memory>

#include "platform/core/GameObject.hpp"

namespace platform {
class AnimatorController;
}

namespace content {

// The player and the camera rig of the main scene, with their animation controllers.
class PlayerRig {
public:
    static constexpr float kWalkSpeed = 4;  // units per second

    // "PlayerSpawn" and "Player" (tagged, body, box, controller, model with animator and
    // renderer) under `parent`.
    static platform::GameObject& BuildPlayer(platform::GameObject& parent);
    // "CameraRig" with its animator and the camera under it, which follows the rig's shots
    // (its ArtCameraFollow's target is set by the main scene).
    static platform::GameObject& BuildCameraRig(platform::GameObject& parent);

    // Parameters "walk" (bool), "idle", "die", "win", "wave"; a state for each.
    static std::shared_ptr<const platform::AnimatorController> CharacterController();
    // Triggers "Menu", "Playing", "Death", bool "Avatar"; a pose for each.
    static std::shared_ptr<const platform::AnimatorController> CameraController();
};

}  // namespace content
