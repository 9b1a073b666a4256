#pragma once
#include <glm/glm.hpp>

namespace platform {

// What one playing voice sounds like this frame, as an output device takes it.
struct VoiceParams {
    float gain = 1;   // 0..1: the sound's level after its group, distance and fades
    float pitch = 1;  // playback rate; 2 is an octave up and twice as fast
    // Where it is heard from, relative to the listener: +x right, +y up, -z straight ahead (the
    // usual audio convention); the origin plays centred.
    glm::vec3 position{0};
    bool loop = false;
};

}  // namespace platform
