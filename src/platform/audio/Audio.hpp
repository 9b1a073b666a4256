#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "platform/audio/AudioGroup.hpp"
#include "platform/audio/PlayOptions.hpp"
#include "platform/audio/VoiceId.hpp"

namespace platform {

class Scene;

// The way game code makes a sound: each call goes to the scene's AudioSystem, and does nothing
// in a scene without one (most tests), so a cue never needs a check around it.
class Audio {
public:
    static VoiceId Play(const Scene& scene, std::string_view sound, const PlayOptions& options = {});
    static VoiceId PlayAt(const Scene& scene, std::string_view sound, glm::vec3 at, float volume = 1);
    static void Stop(const Scene& scene, VoiceId voice);
    static void PlayMusic(const Scene& scene, std::string_view track);
    static void SetDucked(const Scene& scene, AudioGroup group, bool ducked);
    static void SetGroupOn(const Scene& scene, AudioGroup group, bool on);
};

}  // namespace platform
