#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/RoutineScheduler.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {

// Owns every GameObject and the engine systems, and runs the frame. One scene is ticked at a
// time; making one resets game time.
//
// Tick(dt), in order:
//   1. time advances by dt
//   2. OnStart for components made since the last frame
//   3. physics: per 0.02 s step held by the accumulator, OnFixedUpdate for all, then each
//      system's FixedStep (the physics world steps and reports contacts)
//   4. input is sampled
//   5. OnUpdate for all active, enabled, started components
//   6. routines whose wait is over resume
//   7. render
//   8. routines waiting for the end of the frame resume
//   9. destroyed objects go: OnDisable and OnDestroy, children first
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new live object (dormant while a template is being built).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the template dormant, places its root at the world pose, then runs OnCreate and
    // OnEnable for its components (parents first, in creation order) and queues OnStart.
    GameObject& Instantiate(const Prefab& prefab, glm::vec3 position = glm::vec3(0),
                            glm::quat rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
    // Deferred to the end of the frame; destroying twice is harmless.
    void Destroy(GameObject& object);

    void Tick(float dt);

    GameObject* Find(const std::string& name) const;        // active objects only
    GameObject* FindWithTag(const std::string& tag) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (auto* typed = dynamic_cast<T*>(c); typed && c->isActiveAndEnabled()) return typed;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        }
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    int physicsStepsLastFrame() const { return physicsStepsLastFrame_; }
    // How far game time has run past the last physics step, in steps from 0 to 1: the renderer
    // draws moved bodies that far between their poses of the last two steps.
    float physicsFraction() const;
    long physicsStepCount() const { return physicsStepCount_; }

    static constexpr int kMaxPhysicsStepsPerFrame = 16;  // one long frame must not snowball

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Awaken(Component& component);
    void WakeDormant();
    void RunStarts();
    void StepPhysics(float dt);
    void RunSystems(void (SceneSystem::*phase)());
    void RunUpdates();
    void FlushDestroyed();
    void RunDestroyHooks(GameObject& object);
    void RemoveDead();
    void Enable(Component& component);
    void Disable(Component& component);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingStartNext_;
    std::vector<GameObject*> dormant_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<GameObject>> destroyBatch_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    RoutineScheduler routines_;
    int building_ = 0;
    double accumulator_ = 0;
    int physicsStepsLastFrame_ = 0;
    long physicsStepCount_ = 0;
    bool anyRemoved_ = false;
};

// Shorthand for obj.scene().Destroy(obj).
void Destroy(GameObject& object);

}  // namespace platform
