/*
 * Switches the fighter from walking his path to fighting when the zone reports the player; nothing
 * here sends him walking again.
 */
#include "hazards/Gangster.hpp"

#include "hazards/Trigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/PathFollower.hpp"

namespace game {

void Gangster::OnEnable() {
    if (trigger1) trigger1->TriggerTripped.Add(this, &Gangster::OntriggerTripped);
}

void Gangster::OnDisable() {
    if (trigger1) trigger1->TriggerTripped.Remove(this, &Gangster::OntriggerTripped);
}

void Gangster::OntriggerTripped(TrigStatus, platform::GameObject& obj) {
    if (!obj.CompareTag("Player")) return;
    if (waypoints) waypoints->follow = false;
    // Clears pending triggers first, so a leftover "walking" or "idle" cannot compete with the
    // fight; called after SetTrigger it would wipe "fight" as well.
    AnimReset();
    if (anim) anim->SetTrigger("fight");
    platform::AudioSource::PlayOn(gameObject());  // one loop of punches, however often he is set off
}

void Gangster::AnimReset() {
    if (!anim) return;
    anim->ResetTrigger("walking");
    anim->ResetTrigger("idle");
    anim->ResetTrigger("fight");
}

}  // namespace game
