#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FrameProfile.hpp"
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
// While paused only steps 4, 7 and 9 run, on a game time that stands still: the world, the
// updates and every routine wait, while taps, drawing and destruction go on.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new live object (dormant while a template is being built).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the template dormant, places its root at the world pose, then runs OnCreate and
    // OnEnable for its components (parents first, in creation order) and queues OnStart. The
    // objects of destroyed copies of the same template are used again, so a warm scene makes
    // copies without going to the heap for them; a copy made so is like a new one in every way.
    GameObject& Instantiate(const Prefab& prefab, glm::vec3 position = glm::vec3(0),
                            glm::quat rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
    // Deferred to the end of the frame; destroying twice is harmless.
    void Destroy(GameObject& object);

    void Tick(float dt);

    // Takes hold from the next frame, so the frame in progress ends as it began and a pause
    // followed by a resume leaves the game exactly where it was.
    void SetPaused(bool paused) { pauseRequested_ = paused; }
    bool paused() const { return pauseRequested_; }  // as asked for, even before it holds
    // One frame of game time while paused (the single step of a debugger). The pause is left as
    // the frame leaves it: a frame that lifts it (the run ended under the step) leaves it lifted.
    void StepPaused(float dt);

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
    // Systems are looked up many times a frame: a type found once is remembered (systems stay
    // until the scene goes, and the first match never changes).
    template <class T>
    T* GetSystem() const {
        const void* key = &kSystemKey<T>;
        for (const auto& [k, found] : foundSystems_) {
            if (k == key) return static_cast<T*>(found);
        }
        for (const auto& s : systems_) {
            if (auto* typed = dynamic_cast<T*>(s.get())) {
                foundSystems_.emplace_back(key, typed);
                return typed;
            }
        }
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }
    // Wall time per phase of Tick, last frame and summed over the scene's life.
    const FrameProfile& profile() const { return profile_; }

    int physicsStepsLastFrame() const { return physicsStepsLastFrame_; }
    // How far game time has run past the last physics step, in steps from 0 to 1: the renderer
    // draws moved bodies that far between their poses of the last two steps.
    float physicsFraction() const;
    long physicsStepCount() const { return physicsStepCount_; }

    static constexpr int kMaxPhysicsStepsPerFrame = 16;  // one long frame must not snowball
    static constexpr std::size_t kDestroyRoom = 128;  // objects destroyed in one frame, before a list grows
    static constexpr std::size_t kBulkRemoval = 64;   // objects gone in one frame that hand memory back

private:
    friend class GameObject;
    friend class Component;

    struct SpareCopies {
        const Prefab* prefab;
        std::vector<std::unique_ptr<GameObject>> objects;  // the next one to use is at the back
    };

    void Register(Component& component);
    std::unique_ptr<GameObject> TakeSpare(const Prefab& prefab);
    void KeepSpare(std::unique_ptr<GameObject> object);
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
    std::vector<Component*> components_;     // creation order
    std::vector<Component*> updaters_;       // those with an OnUpdate, creation order
    std::vector<Component*> fixedUpdaters_;  // those with an OnFixedUpdate, creation order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingStartNext_;
    std::vector<GameObject*> dormant_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<GameObject>> destroyBatch_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    template <class T>
    static constexpr char kSystemKey = 0;                              // its address names the type
    mutable std::vector<std::pair<const void*, void*>> foundSystems_;  // type key, system as that type
    std::vector<SpareCopies> spares_;
    std::vector<const Prefab*> building_;  // templates being built, innermost last
    RoutineScheduler routines_;
    FrameProfile profile_;
    double accumulator_ = 0;
    int physicsStepsLastFrame_ = 0;
    long physicsStepCount_ = 0;
    bool anyRemoved_ = false;
    bool startsDue_ = false;  // a component was made, or one that never started became live
    bool pauseRequested_ = false;
    bool stepping_ = false;  // StepPaused's frame runs as if unpaused
};

// Shorthand for obj.scene().Destroy(obj).
void Destroy(GameObject& object);

}  // namespace platform
