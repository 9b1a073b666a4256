#pragma once
#include "content/ArtCameraShot.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Animator;
}

namespace content {

// Puts its object (the one with the Camera) at the shot of the rig animator's current state,
// relative to where the target is drawn, every frame; while a transition lasts it blends from
// wherever the camera was when the transition began, so a move interrupted half-way turns
// smoothly. The camera shakes as the rig goes to "Death" (the hit; not while motion is reduced)
// and swings round to the "Win"
// shot while the target's player has won. Owned by its GameObject; holds the animator and the
// target weakly.
class ArtCameraFollow : public platform::Component {
public:
    platform::Ref<platform::Animator> rig;       // the camera rig's animator (scene data)
    platform::Ref<platform::GameObject> target;  // the followed player (scene data)

    // The shot shown this frame.
    const ArtCameraShot& shown() const { return shown_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    ArtCameraShot CurrentShot();
    void Place(const ArtCameraShot& shot);

    ArtCameraShot from_;
    ArtCameraShot shown_;
    long transitions_ = -1;
    double hitAt_ = -1e9;  // game time of the last hit
    double wonAt_ = -1;    // game time the win began; -1 while not won
};

}  // namespace content
