/*
 * Looks up a scene's motion setting; Of adds a missing one, On never does.
 */
#include "platform/core/ReducedMotion.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

ReducedMotion& ReducedMotion::Of(Scene& scene) {
    if (auto* motion = scene.GetSystem<ReducedMotion>()) return *motion;
    // GetSystem remembers only hits, so the miss above cannot hide the system added here.
    return scene.AddSystem<ReducedMotion>();
}

bool ReducedMotion::On(const Scene& scene) {
    const auto* motion = scene.GetSystem<ReducedMotion>();
    return motion && motion->reduced();
}

}  // namespace platform
