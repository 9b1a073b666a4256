#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class ParticleEffect;
}

namespace game {

// A leaking fire hydrant: a jet every `leakTime` seconds (4 to 6, drawn once), its volume active
// only while the jet's effect runs; back to back when the effect outlasts the period. Owned by
// its object; its cycle ends with it.
class FireHyrant : public platform::Component {
public:
    platform::Ref<platform::ParticleEffect> waterleak;  // the jet
    bool on = false;                                    // a leak is due
    platform::Ref<platform::GameObject> p_collider;     // the jet's volume

    platform::Routine Leak();
    platform::Routine disableCollider(float t);

    std::int32_t period() const { return leakTime; }

    void OnStart() override;
    void OnUpdate() override;
    void OnEffectStopped() override;

private:
    bool effectFinish = true;   // no leak is running
    std::int32_t leakTime = 0;  // seconds, drawn once
};

}  // namespace game
