/*
 * Keeps the object tree and each object's effective active state, which is its own flag combined
 * with its parent's. SetActive and SetParent both end in RefreshActive, which walks down and has
 * the scene enable or disable components where that state flips. Recycle and Reuse work as a pair:
 * the first empties an object and ends its identity, the second gives it a new one with default
 * state.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/ChildrenSnapshot.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    component->gameObject_ = this;
    component->hooks_ = hooks;
    // Taken before the move; it stays valid because only the pointer changes hands.
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.Register(ref);
    if (!dormant_) scene_.Awaken(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk: a child with its own flag off stays off when its parent
    // turns on, and so does its subtree.
    if (now == activeInHierarchy_) return;
    if (now) {  // parents first
        activeInHierarchy_ = true;
        if (!dormant_ && !removed_) {
            // Indexed with the size read each time, since a hook may add components and reallocate
            // the vector.
            for (std::size_t i = 0; i < components_.size(); ++i) scene_.Enable(*components_[i]);
        }
        // Passes the current flag rather than true, as a hook may have switched this object off
        // again.
        for (GameObject* child : ChildrenSnapshot(children_)) child->RefreshActive(activeInHierarchy_);
        return;
    }
    for (GameObject* child : ChildrenSnapshot(children_)) child->RefreshActive(false);  // children first
    activeInHierarchy_ = false;
    if (dormant_ || removed_) return;
    // Last component first, the reverse of enabling, with its routines stopped before it is
    // disabled.
    for (std::size_t i = components_.size(); i-- > 0;) {
        Component& c = *components_[i];
        scene_.routines().StopAll(c);
        scene_.Disable(c);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop, and upward walks such as
    // IsDescendantOf would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // The world pose is read while the old parent still applies.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.ParentChanged();
    if (worldPositionStays) transform_.SetPositionAndRotation(position, rotation);
    // A root counts as having an active parent, so detaching from an inactive one can enable this
    // object.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::Recycle() {
    components_.clear();
    children_.clear();
    parent_ = nullptr;
    Retire();
}

void GameObject::Reuse(std::string name) {
    // Expects Recycle first: Renew overwrites the id without freeing its slot, and components,
    // children and parent are not reset here.
    Renew();
    name_ = std::move(name);
    tag_ = "Untagged";
    transform_.Reset();
    activeSelf_ = activeInHierarchy_ = true;
    dormant_ = destroyPending_ = removed_ = false;
    prefab_ = nullptr;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

}  // namespace platform
