/*
 * Plays the object's named sound through the scene's AudioSystem and keeps the id of the newest
 * voice, which Stop and isPlaying then work on. Without an AudioSystem the calls do nothing.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Of(scene());
    if (!audio || !isActiveAndEnabled()) return;
    const std::optional<SoundId> id = audio->bank().Find(sound);
    // A loop still running is left alone. A one-shot goes on, and voice_ moves to the new voice.
    if (id && audio->bank().at(*id).loop && audio->IsPlaying(voice_)) return;
    PlayOptions options;
    options.volume = volume;
    options.pitch = pitch;
    // Following also makes the system end the voice once the object is inactive or gone.
    options.follow = &gameObject();
    voice_ = audio->Play(sound, options);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Of(scene())) audio->Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::Of(scene());
    return audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOn(const GameObject& object) {
    if (auto* source = object.GetComponent<AudioSource>()) source->Play();
}

void AudioSource::StopOn(const GameObject& object) {
    if (auto* source = object.GetComponent<AudioSource>()) source->Stop();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
