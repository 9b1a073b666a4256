#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace platform {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// Behaviour attached to a GameObject, which owns it. The scene calls the hooks below at fixed
// points of the frame (see Scene::Tick); all are empty by default.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine's first step now; it then belongs to this component and ends when this
    // object is disabled or destroyed. On an inactive object the routine does not run.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnParticleHit(GameObject& /*emitter*/) {}
    virtual void OnEffectStopped() {}
    virtual void OnDestroy() {}

    // Hooks the scene calls on every frame or step: a component type that does not override one
    // is left out of that loop.
    enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2 };

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    std::uint8_t hooks_ = kUpdate | kFixedUpdate;
    bool enabled_ = true;
    bool created_ = false;                       // OnCreate has run
    bool started_ = false;                       // OnStart has run
    bool live_ = false;                          // between OnEnable and OnDisable
    std::uint32_t newestRoutine_ = 0xffffffffu;  // slot of its newest running routine, if any
};

// Which of the per-frame hooks T overrides. An override declared out of reach (private) cannot be
// told from here, and counts as one.
template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::OnUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) hooks |= Component::kUpdate;
    } else {
        hooks |= Component::kUpdate;
    }
    if constexpr (requires { &T::OnFixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>)
            hooks |= Component::kFixedUpdate;
    } else {
        hooks |= Component::kFixedUpdate;
    }
    return hooks;
}

}  // namespace platform
