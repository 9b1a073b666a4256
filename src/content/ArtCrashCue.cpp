/*
 * Keeps the time of the last car's launch, taken from the zone's events, and each frame tells the
 * studs whether to warn.
 */
#include "content/ArtCrashCue.hpp"

#include "content/ArtRoadStuds.hpp"
#include "hazards/CarCrash.hpp"
#include "hazards/Trigger.hpp"
#include "platform/core/Time.hpp"

namespace content {

void ArtCrashCue::OnEnable() {
    if (zone) zone->TriggerTripped.Add(this, &ArtCrashCue::OnZone);
}

void ArtCrashCue::OnDisable() {
    if (zone) zone->TriggerTripped.Remove(this, &ArtCrashCue::OnZone);
}

void ArtCrashCue::OnZone(game::TrigStatus status, platform::GameObject& obj) {
    // A car is made inside the zone: its entry is its launch.
    if (status == game::TrigStatus::enter && obj.CompareTag("enemy")) launchedAt_ = platform::Time::time();
}

// True for the first second after a launch, then again from 1.6 seconds before the period ends; it
// stays true past the period until a new launch resets the time.
bool ArtCrashCue::Warning() const {
    if (launchedAt_ < 0) return false;
    const double since = platform::Time::time() - launchedAt_;
    return since < kCross || since >= game::CarCrash::kPeriod - kLead;
}

void ArtCrashCue::OnUpdate() {
    if (ArtRoadStuds* row = studs.get()) row->warning = Warning();
}

}  // namespace content
