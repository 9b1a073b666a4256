#pragma once
#include <cstdint>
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

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run
    bool started_ = false;  // OnStart has run
    bool live_ = false;     // between OnEnable and OnDisable
    std::vector<std::uint32_t> routineSlots_;
};

}  // namespace platform
