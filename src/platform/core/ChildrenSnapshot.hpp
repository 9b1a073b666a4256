#pragma once
// Internal to the core: a copy of an object's children for walks whose hooks may change them.
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class GameObject;

// The children as they stood when the walk reached the object, so a hook that adds, removes or
// reparents children does not upset the loop. The copies live in lists kept per depth of the walk,
// so a warm scene asks for no memory. One thread; nest only as deep as the hierarchy.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const std::vector<GameObject*>& children) : list_(Next()) {
        list_.assign(children.begin(), children.end());
    }
    ~ChildrenSnapshot() { --depth_; }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    static std::vector<GameObject*>& Next() {
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<GameObject*>>());
        return *lists_[depth_++];
    }

    std::vector<GameObject*>& list_;
    static inline std::vector<std::unique_ptr<std::vector<GameObject*>>> lists_;
    static inline std::size_t depth_ = 0;
};

}  // namespace platform
