/*
 * Repeats a cycle that resets and holds the tree, then releases it, with the cutter's animation
 * and sound to match. The tree's pose and body are captured before the first cycle starts, because
 * every cycle reads them.
 */
#include "hazards/TreeCut.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void TreeCut::OnStart() {
    if (tree) {
        const platform::Transform& t = tree->transform();
        treeInitialTransform = {t.position(), t.rotation()};
        initialRot = t.eulerAngles();
        initialPos = t.position();
        treeRb = tree->GetComponent<platform::Rigidbody>();
    }
    StartRoutine(startCutting());
}

void TreeCut::StartWork() { StartRoutine(startCutting()); }

// The three waits are whole seconds, 1 to 2, 1 to 3 and 1 to 3, so a cycle lasts about 3 to 8
// seconds.
platform::Routine TreeCut::startCutting() {
    co_await platform::Wait(platform::Random::Range(1, 2));
    if (cutterAnim) cutterAnim->SetTrigger("dig");
    platform::AudioSource::PlayOn(gameObject());  // the saw runs while he digs
    if (tree) {
        tree->transform().SetPosition(initialPos);
        tree->transform().SetEulerAngles(initialRot);
    }
    if (treeRb) treeRb->SetKinematic(true);
    co_await platform::Wait(platform::Random::Range(1, 3));
    if (cutterAnim) cutterAnim->SetTrigger("idle");
    platform::AudioSource::StopOn(gameObject());
    if (treeRb) treeRb->SetKinematic(false);
    co_await platform::Wait(platform::Random::Range(1, 3));
    // Each cycle starts its own successor, so a chain added by StartWork keeps running too.
    StartRoutine(startCutting());
}

}  // namespace game
