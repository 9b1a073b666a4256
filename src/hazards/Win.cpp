/*
 * Listens to the finish zone while enabled and plays the linked effects on a report.
 */
#include "hazards/Win.hpp"

#include "hazards/Trigger.hpp"
#include "platform/effects/ParticleEffect.hpp"

namespace game {

void Win::OnEnable() {
    // An unlinked zone simply means nobody to listen to.
    if (trigger1) trigger1->TriggerTripped.Add(this, &Win::OntriggerTripped);
}

void Win::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &Win::OntriggerTripped);
}

void Win::OntriggerTripped(TrigStatus, platform::GameObject& obj) {
    if (obj.CompareTag("enemy")) return;
    // The list holds copies of the four handles; an unlinked one is skipped and the rest still
    // play.
    for (const auto& effect : {win, win2, win3, win4}) {
        if (effect) effect->Play();
    }
}

}  // namespace game
