/*
 * Keeps the listener on the AudioSystem's list from enable to disable; system_ is null outside
 * that time and once that system is destroyed.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioSystem.hpp"

namespace platform {

AudioListener::~AudioListener() {
    if (system_) system_->RemoveListener(*this);
}

void AudioListener::OnEnable() {
    system_ = AudioSystem::Of(scene());
    if (system_) system_->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->RemoveListener(*this);
    system_ = nullptr;
}

}  // namespace platform
