/*
 * Works out from the time spent in the walk state how many feet should have landed, and plays one
 * step sound when that count grows.
 */
#include "content/Footsteps.hpp"

#include <cmath>

#include "common/SoundCues.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Transform.hpp"
#include "platform/effects/Animator.hpp"

namespace content {

void Footsteps::OnUpdate() {
    if (!animator || animator->currentState() != walkState) {
        transition_ = -1;
        return;
    }
    if (animator->transitionCount() != transition_) {
        transition_ = animator->transitionCount();
        steps_ = 0;
    }
    const float t = animator->timeInState();
    // With cycle 0.8 and firstStep 0.2 feet land at 0.2, 0.6 and 1.0, so t = 0.7 gives floor(0.5 /
    // 0.4) + 1 = 2.
    const int landed = t < firstStep ? 0 : static_cast<int>(std::floor((t - firstStep) / (cycle / 2))) + 1;
    if (landed <= steps_) return;
    steps_ = landed;
    // Left and right feet a little apart in pitch, so the walk does not drone.
    platform::PlayOptions options;
    options.at = transform().position();
    options.pitch = steps_ % 2 == 0 ? 0.94f : 1.04f;
    platform::Audio::Play(scene(), game::cue::kStep, options);
}

}  // namespace content
