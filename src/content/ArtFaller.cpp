/*
 * Keeps one list of enabled fallers per scene, inside a scene system: enabling a faller pushes its
 * raw pointer, disabling erases it.
 */
#include "content/ArtFaller.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneSystem.hpp"

namespace content {

namespace {

class Fallers final : public platform::SceneSystem {
public:
    static constexpr platform::SystemSlot kSlot = platform::SystemSlot::kState;
    // Adds the system on first use, so a scene without fallers yields an empty list.
    static Fallers& Of(platform::Scene& scene) {
        if (auto* list = scene.GetSystem<Fallers>()) return *list;
        return scene.AddSystem<Fallers>();
    }
    std::vector<ArtFaller*> list;
};

}  // namespace

const std::vector<ArtFaller*>& ArtFaller::All(platform::Scene& scene) { return Fallers::Of(scene).list; }

void ArtFaller::OnEnable() { Fallers::Of(scene()).list.push_back(this); }

void ArtFaller::OnDisable() { std::erase(Fallers::Of(scene()).list, this); }

}  // namespace content
