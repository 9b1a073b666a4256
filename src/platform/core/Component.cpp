/*
 * Forwards a component's requests to its object and scene through gameObject_, which is still null
 * in the component's constructor and is set by GameObject::Attach.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }

Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the scene is called, so code reached from there sees the new value and
    // repeating the same SetEnabled returns at once.
    enabled_ = enabled;
    if (enabled) {
        scene().Enable(*this);
    } else {
        scene().Disable(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return scene().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }

void Component::StopAllRoutines() { scene().routines().StopAll(*this); }

}  // namespace platform
