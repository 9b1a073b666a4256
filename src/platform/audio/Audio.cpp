/*
 * Forwards each call to the audio system of the given scene and keeps no state of its own. In a
 * scene without one, a play request returns a default VoiceId and the other calls do nothing, so
 * callers need no check first.
 */
#include "platform/audio/Audio.hpp"

#include "platform/audio/AudioSystem.hpp"

namespace platform {

VoiceId Audio::Play(const Scene& scene, std::string_view sound, const PlayOptions& options) {
    AudioSystem* audio = AudioSystem::Of(scene);
    return audio ? audio->Play(sound, options) : VoiceId{};
}

// Goes through Play, so the options not set here keep their defaults.
VoiceId Audio::PlayAt(const Scene& scene, std::string_view sound, glm::vec3 at, float volume) {
    PlayOptions options;
    options.at = at;
    options.volume = volume;
    return Play(scene, sound, options);
}

void Audio::Stop(const Scene& scene, VoiceId voice) {
    if (AudioSystem* audio = AudioSystem::Of(scene)) audio->Stop(voice);
}

void Audio::PlayMusic(const Scene& scene, std::string_view track) {
    if (AudioSystem* audio = AudioSystem::Of(scene)) audio->PlayMusic(track);
}

void Audio::SetDucked(const Scene& scene, AudioGroup group, bool ducked) {
    if (AudioSystem* audio = AudioSystem::Of(scene)) audio->SetDucked(group, ducked);
}

void Audio::SetGroupOn(const Scene& scene, AudioGroup group, bool on) {
    if (AudioSystem* audio = AudioSystem::Of(scene)) audio->SetGroupOn(group, on);
}

}  // namespace platform
