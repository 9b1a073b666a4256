#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace game {
class Trigger;
}

namespace content {

class ArtRoadStuds;

// Warns of the crash car: its crash shoots a car out every CarCrash::kPeriod seconds, and each
// car is reported by the crash's own zone as it is made, so from the last report this knows when
// the next one comes. The studs flash from `kLead` seconds before it until it has crossed the
// road, and over the same lead the next car is drawn waiting in its side street, lights on,
// where the real one will come from. Before the first car nothing is known, nothing flashes and
// no car waits. Owned by its GameObject; listens to the crash's zone while enabled.
class ArtCrashCue : public platform::Component {
public:
    platform::Ref<game::Trigger> zone;  // the crash's zone
    platform::Ref<ArtRoadStuds> studs;
    platform::Ref<platform::GameObject> waiting;  // a look of the car alone, shown while one is due

    static constexpr float kLead = 1.6f;   // seconds of warning before a car
    static constexpr float kCross = 1.0f;  // seconds a car takes to cross the road

    // Whether a car is due or crossing now.
    bool Warning() const;
    // Whether a car is due and not yet out.
    bool Due() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnZone(game::TrigStatus status, platform::GameObject& obj);

    double launchedAt_ = -1;  // game time of the last car's report
};

}  // namespace content
