/*
 * Times the warning from the zone's last report: OnZone stores the moment a car enters, and
 * OnUpdate compares it with the game clock to switch the studs and the waiting car.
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
    if (status != game::TrigStatus::enter || !obj.CompareTag("enemy")) return;
    launchedAt_ = platform::Time::time();
    if (waiting) waiting->SetActive(false);  // the real one takes its place
}

bool ArtCrashCue::Due() const {
    // Stays true beyond the full period until the next entry resets the time, so a late car is
    // still announced.
    return launchedAt_ >= 0 && platform::Time::time() - launchedAt_ >= game::CarCrash::kPeriod - kLead;
}

bool ArtCrashCue::Warning() const {
    // A car reported at 10 s keeps this true until 11 s.
    return Due() || (launchedAt_ >= 0 && platform::Time::time() - launchedAt_ < kCross);
}

void ArtCrashCue::OnUpdate() {
    if (ArtRoadStuds* row = studs.get()) row->warning = Warning();
    if (platform::GameObject* car = waiting.get(); car && car->activeSelf() != Due()) car->SetActive(Due());
}

}  // namespace content
