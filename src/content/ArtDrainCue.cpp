/*
 * Polls the pipe's next spout time each frame and drives the drips and the bead from that one
 * answer.
 */
#include "content/ArtDrainCue.hpp"

#include <algorithm>

#include "hazards/DrainPipe.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/ParticleEffect.hpp"

namespace content {

bool ArtDrainCue::Warning() const {
    const game::DrainPipe* pipe = drain.get();
    return pipe && pipe->nextSpoutAt() >= 0 && pipe->nextSpoutAt() - platform::Time::time() <= kLead;
}

void ArtDrainCue::OnUpdate() {
    const bool warning = Warning();
    if (platform::ParticleEffect* effect = drips.get(); effect && effect->isPlaying() != warning) {
        if (warning) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
    platform::GameObject* drop = bead.get();
    if (!drop) return;
    if (drop->activeSelf() != warning) drop->SetActive(warning);
    // Beyond here the pipe exists, as Warning is false without one.
    if (!warning) return;
    // From a third of its size to whole as the spout comes.
    const double left = drain->nextSpoutAt() - platform::Time::time();
    // With 0.65 s of the 1.3 left this is 0.5, a scale of 0.675; the clamp holds full size when
    // the spout is overdue.
    const auto grown = static_cast<float>(std::clamp(1 - left / kLead, 0.0, 1.0));
    drop->transform().SetLocalScale(glm::vec3(0.35f + 0.65f * grown));
}

}  // namespace content
