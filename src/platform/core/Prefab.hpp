#pragma once
#include <functional>
#include <string>
#include <utility>

namespace platform {

class GameObject;

// A named recipe that builds a fresh hierarchy under a given root: objects, components and their
// fields, with references inside the template pointing inside the copy. Scene::Instantiate runs
// it with the root dormant, so no hook runs before every field is wired.
class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    void BuildInto(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Build build_;
};

}  // namespace platform
