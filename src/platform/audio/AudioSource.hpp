#pragma once
#include <string>

#include "platform/audio/VoiceId.hpp"
#include "platform/core/Component.hpp"

namespace platform {

class GameObject;

// A sound that belongs to an object: heard from where the object is, moving with it, and
// stopped when the object is disabled or destroyed. The scene data names the sound; game code
// plays and stops it (or it plays by itself whenever the object is enabled). A loop plays once
// at a time; a one-shot played again while it rings starts another. Owned by its GameObject.
class AudioSource final : public Component {
public:
    std::string sound;          // a name in the sound bank
    bool playOnEnable = false;  // as pooled traffic does when it is sent out again
    float volume = 1;           // 0..1
    float pitch = 1;

    AudioSource() = default;
    explicit AudioSource(std::string sound, bool playOnEnable = false, float volume = 1)
        : sound(std::move(sound)), playOnEnable(playOnEnable), volume(volume) {}

    void Play();
    void Stop();
    bool isPlaying() const;

    // The first AudioSource on the object, when there is one.
    static void PlayOn(const GameObject& object);
    static void StopOn(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceId voice_;
};

}  // namespace platform
