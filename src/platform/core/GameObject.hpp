#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Transform.hpp"

namespace platform {

// The component as a T (const when it is), or null. Components are looked up many times a
// frame: a class nothing derives from (final) is told by its type alone, without walking the
// class tree.
template <class T, class C>
auto ComponentAs(C* c) {
    using Out = std::conditional_t<std::is_const_v<C>, const std::remove_const_t<T>, T>;
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<Out*>(c) : static_cast<Out*>(nullptr);
    } else {
        return dynamic_cast<Out*>(c);
    }
}

class Prefab;
class Scene;

// A node of the scene: name, tag, active flag, parent and children, a Transform and components.
// The Scene owns every GameObject; a GameObject owns its components. Destruction is deferred to
// the end of the frame (Scene::Destroy).
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable (parents first) or OnDisable (children first) where the effective state
    // changes; disabling stops the routines of every component below.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world pose unless told otherwise.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& name) const;       // direct children
    GameObject* FindDescendant(const std::string& name) const;  // depth first, self excluded
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), HooksOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = ComponentAs<T>(c.get())) return typed;
        }
        return nullptr;
    }

    // Self first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* typed = ComponentAs<T>(c.get())) out.push_back(typed);
        }
        for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }

    // Nearest component of this type on self or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroyPending() const { return destroyPending_; }
    bool isRemoved() const { return removed_; }
    bool isDormant() const { return dormant_; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
    void RefreshActive(bool parentActive);
    // Storage kept for the next copy of the same template: components go, every Ref reads dead.
    void Recycle();
    void Reuse(std::string name);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dormant_ = false;            // being built from a template: hooks wait until it is placed
    bool destroyPending_ = false;     // goes at the end of this frame
    bool removed_ = false;            // hooks have run for its destruction
    const Prefab* prefab_ = nullptr;  // the template it was built for, where its storage returns
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
