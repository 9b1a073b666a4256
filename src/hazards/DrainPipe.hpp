#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class ParticleEffect;
}

namespace game {

// A drain pipe that spouts for its effect's length, pauses 2 to 4 s (drawn anew each time) and
// spouts again; the stream's volume is active only while it runs. Owned by its object.
class DrainPipe : public platform::Component {
public:
    platform::Ref<platform::ParticleEffect> water;       // the stream
    platform::Ref<platform::GameObject> water_collider;  // the stream's volume

    void TurnOn();
    platform::Routine toggleCollider(float time);

    // Game time the next spout is due while it pauses; -1 while it spouts or before its first.
    double nextSpoutAt() const { return nextSpoutAt_; }

    void OnStart() override;

private:
    double nextSpoutAt_ = -1;
};

}  // namespace game
