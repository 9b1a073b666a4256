#pragma once
#include <glm/glm.hpp>
#include <string>

namespace content {

// Where the camera stands for one state of the camera rig, relative to the followed player
// (world axes, the street along +z): the eye at target + offset, looking at target + lookAt.
struct ArtCameraShot {
    glm::vec3 offset{0, 4, -6};  // units from the target to the eye
    glm::vec3 lookAt{0, 0, 6};   // units from the target to the point looked at
    float fieldOfView = 60;      // degrees, the least shown top to bottom
    float across = 0;            // degrees, the least shown side to side (0: none)

    // The shot for a rig state: "Menu" (the character from the front, the street behind it),
    // "Playing" (behind and above, looking down the street), "Death" (above the fallen body),
    // "Avatar" (a full-length close-up for the shop), "Win" (in front of the cheering player, the
    // finish and its confetti behind). Any other name gets "Playing".
    static ArtCameraShot For(const std::string& state);
    // From `a` (t = 0) to `b` (t = 1), eased so the move starts and ends gently.
    static ArtCameraShot Blend(const ArtCameraShot& a, const ArtCameraShot& b, float t);
};

}  // namespace content
