#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace platform {

class GameObject;

// How one sound is played. Without `at` or `follow` it is heard centred, as the interface and
// music are; with either, from that place in the world relative to the listener.
struct PlayOptions {
    float volume = 1;                    // 0..1 on top of the sound's own level
    float pitch = 1;                     // playback rate
    std::optional<glm::vec3> at;         // world position
    const GameObject* follow = nullptr;  // heard from this object while it is active; ends with it
};

}  // namespace platform
