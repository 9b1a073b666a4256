#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/ChildrenSnapshot.hpp"
#include "platform/core/SystemHeap.hpp"
#include "platform/core/Time.hpp"

namespace platform {
namespace {
// A wait is over when time has reached its end within a thousandth of a frame: float frame
// steps must not make a wait one frame late.
constexpr double kWaitTolerance = 1e-3;
}  // namespace

void Destroy(GameObject& object) { object.scene().Destroy(object); }

Scene::Scene() {
    Time::Reset();
    // Room for a busy frame's destructions up front, so a burst later in a session asks for no
    // memory mid-game (the two lists trade places, so each needs it).
    destroyQueue_.reserve(kDestroyRoom);
    destroyBatch_.reserve(kDestroyRoom);
}

Scene::~Scene() {
    routines_.StopEverything();
    for (std::size_t i = 0; i < objects_.size(); ++i) {  // hooks may still create objects
        GameObject& object = *objects_[i];
        if (!object.parent_ && !object.removed_) RunDestroyHooks(object);
    }
    routines_.StopEverything();  // any that the hooks started
    components_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    objects_.clear();
    spares_.clear();
    foundSystems_.clear();
    systems_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    const Prefab* prefab = building_.empty() ? nullptr : building_.back();
    std::unique_ptr<GameObject> made = prefab ? TakeSpare(*prefab) : nullptr;
    if (made) {
        made->Reuse(std::move(name));
    } else {
        made = std::make_unique<GameObject>(*this, std::move(name));
    }
    objects_.push_back(std::move(made));
    GameObject& object = *objects_.back();
    if (prefab) {
        object.prefab_ = prefab;
        object.dormant_ = true;
        dormant_.push_back(&object);
    }
    if (parent) object.SetParent(parent, false);
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    building_.push_back(&prefab);
    GameObject& root = CreateObject(prefab.name(), parent);
    prefab.BuildInto(root);
    root.transform().SetPositionAndRotation(position, rotation);
    building_.pop_back();
    if (building_.empty()) WakeDormant();
    return root;
}

std::unique_ptr<GameObject> Scene::TakeSpare(const Prefab& prefab) {
    for (SpareCopies& spare : spares_) {
        if (spare.prefab != &prefab || spare.objects.empty()) continue;
        std::unique_ptr<GameObject> object = std::move(spare.objects.back());
        spare.objects.pop_back();
        return object;
    }
    return nullptr;
}

void Scene::KeepSpare(std::unique_ptr<GameObject> object) {
    object->Recycle();
    for (SpareCopies& spare : spares_) {
        if (spare.prefab == object->prefab_) {
            spare.objects.push_back(std::move(object));
            return;
        }
    }
    spares_.push_back({object->prefab_, {}});
    spares_.back().objects.push_back(std::move(object));
}

void Scene::WakeDormant() {
    // Creation order puts parents before their children. Hooks may build more copies: those wake
    // in a later call, on a list of their own.
    std::vector<GameObject*> waking;
    waking.swap(dormant_);
    for (GameObject* object : waking) object->dormant_ = false;
    for (GameObject* object : waking) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) Awaken(*object->components_[i]);
    }
    if (dormant_.empty()) {
        waking.clear();
        dormant_.swap(waking);  // keeps the list's room for the next copy
    }
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    if (component.hooks_ & Component::kUpdate) updaters_.push_back(&component);
    if (component.hooks_ & Component::kFixedUpdate) fixedUpdaters_.push_back(&component);
    pendingStart_.push_back(&component);
    startsDue_ = true;
}

void Scene::Awaken(Component& component) {
    if (component.created_ || component.gameObject_->removed_) return;
    component.created_ = true;
    component.OnCreate();
    Enable(component);
}

void Scene::Enable(Component& c) {
    if (c.live_ || !c.created_ || !c.enabled_ || !c.gameObject_->activeInHierarchy_ ||
        c.gameObject_->dormant_ || c.gameObject_->removed_)
        return;
    c.live_ = true;
    if (!c.started_) startsDue_ = true;
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_ || object.removed_) return;
    struct Mark {
        static void Run(GameObject& o) {
            o.destroyPending_ = true;
            for (GameObject* child : o.children_) Run(*child);
        }
    };
    Mark::Run(object);
    destroyQueue_.emplace_back(object);
}

void Scene::StepPaused(float dt) {
    stepping_ = true;
    Tick(dt);
    stepping_ = false;
}

void Scene::Tick(float dt) {
    profile_.BeginFrame();
    const bool paused = pauseRequested_ && !stepping_;
    Time::Advance(dt, paused);
    if (!paused) {
        RunStarts();
        profile_.Mark(FramePhase::Start);
        StepPhysics(dt);
    }
    RunSystems(&SceneSystem::SampleInput);
    profile_.Mark(FramePhase::Input);
    if (!paused) {
        RunUpdates();
        profile_.Mark(FramePhase::Update);
        routines_.ResumeTimed(Time::time(), kWaitTolerance * dt, Time::frameCount());
        profile_.Mark(FramePhase::Routines);
    }
    RunSystems(&SceneSystem::Render);
    profile_.Mark(FramePhase::Render);
    if (!paused) routines_.ResumeEndOfFrame();
    profile_.Mark(FramePhase::EndOfFrame);
    FlushDestroyed();
    profile_.Mark(FramePhase::Destruction);
    profile_.EndFrame();
}

void Scene::RunSystems(void (SceneSystem::*phase)()) {
    // A system may be made during a phase (a click handler's first use of one): it joins from
    // the next phase on, and the list may grow under this loop.
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) (systems_[i].get()->*phase)();
}

void Scene::RunStarts() {
    // Components that are inactive now keep waiting for their first active frame; the list is
    // looked at again once a component was made or one that never started became live.
    if (!startsDue_) return;
    startsDue_ = false;
    pendingStartNext_.clear();
    std::swap(pendingStart_, pendingStartNext_);
    for (Component* c : pendingStartNext_) {
        if (c->gameObject_->removed_ || c->started_) continue;
        if (!c->live_) {
            pendingStart_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->OnStart();
    }
}

void Scene::StepPhysics(float dt) {
    const double step = Time::kFixedDeltaTime;
    accumulator_ += dt;
    int steps = 0;
    while (accumulator_ + kWaitTolerance * step >= step) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            accumulator_ = 0;
            break;
        }
        const std::size_t count = fixedUpdaters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->live_ && c->started_) c->OnFixedUpdate();
        }
        profile_.Mark(FramePhase::FixedUpdate);
        const std::size_t systemCount = systems_.size();  // see RunSystems
        for (std::size_t i = 0; i < systemCount; ++i) systems_[i]->FixedStep(Time::kFixedDeltaTime);
        profile_.Mark(FramePhase::Physics);
        accumulator_ -= step;
        ++steps;
    }
    physicsStepsLastFrame_ = steps;
    physicsStepCount_ += steps;
}

float Scene::physicsFraction() const {
    return static_cast<float>(std::clamp(accumulator_ / Time::kFixedDeltaTime, 0.0, 1.0));
}

void Scene::RunUpdates() {
    // Components added during the pass wait for the next frame.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_) c->OnUpdate();
    }
}

void Scene::RunDestroyHooks(GameObject& object) {
    for (GameObject* child : ChildrenSnapshot(object.children_)) RunDestroyHooks(*child);
    object.destroyPending_ = true;
    for (std::size_t i = object.components_.size(); i-- > 0;) {
        Component& c = *object.components_[i];
        routines_.StopAll(c);
        Disable(c);
        if (c.created_) c.OnDestroy();
        routines_.StopAll(c);  // a hook may have started one
    }
    object.removed_ = true;
    anyRemoved_ = true;
}

void Scene::FlushDestroyed() {
    // Hooks may destroy more objects; keep going until nothing is queued.
    while (!destroyQueue_.empty()) {
        destroyBatch_.clear();
        std::swap(destroyQueue_, destroyBatch_);
        for (const Ref<GameObject>& ref : destroyBatch_) {
            GameObject* object = ref.get();
            if (!object || object->removed_) continue;
            RunDestroyHooks(*object);
            if (GameObject* parent = object->parent_) {
                auto& siblings = parent->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), object));
                object->parent_ = nullptr;
            }
        }
    }
    if (anyRemoved_) RemoveDead();
}

void Scene::RemoveDead() {
    anyRemoved_ = false;
    auto dead = [](const Component* c) { return c->gameObject_->removed_; };
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(dormant_, [](const GameObject* o) { return o->removed_; });
    // Copies' objects are kept for the next copy of their template, the first made at the back.
    std::size_t removed = 0;
    for (std::size_t i = objects_.size(); i-- > 0;) {
        if (!objects_[i]->removed_) continue;
        ++removed;
        if (objects_[i]->prefab_) KeepSpare(std::move(objects_[i]));
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || o->removed_; });
    if (removed >= kBulkRemoval) SystemHeap::ReturnFreePages();
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->removed_ && object->name_ == name) return object.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->removed_ && object->tag_ == tag) return object.get();
    }
    return nullptr;
}

}  // namespace platform
