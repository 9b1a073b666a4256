#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class ParticleEffect;
}

namespace game {
class DrainPipe;
}

namespace content {

// Warns of the drain pipe's next spout: from kLead seconds before it, drops fall from the pipe's
// mouth and a bead of water swells there until the stream comes. Before the first spout (made as
// the block is built) nothing is known and nothing shows. Owned by its GameObject.
class ArtDrainCue : public platform::Component {
public:
    platform::Ref<game::DrainPipe> drain;
    platform::Ref<platform::ParticleEffect> drips;  // looping, played while warning
    platform::Ref<platform::GameObject> bead;       // drawn at the mouth, grown as the spout nears

    static constexpr double kLead = 1.3;  // seconds of warning; the pause is at least 2

    // Whether the next spout is due within kLead.
    bool Warning() const;

    void OnUpdate() override;
};

}  // namespace content
