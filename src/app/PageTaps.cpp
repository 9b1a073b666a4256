/*
 * Holds button names until the input phase, then taps them in the order posted.
 */
#include "app/PageTaps.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace app {

PageTaps& PageTaps::Of(platform::Scene& scene) {
    if (auto* existing = scene.GetSystem<PageTaps>()) return *existing;
    return scene.AddSystem<PageTaps>(scene);
}

void PageTaps::SampleInput() {
    if (pending_.empty()) return;
    // Emptied before tapping, so a name posted meanwhile waits for the next call.
    const std::vector<std::string> taps = std::move(pending_);
    pending_.clear();
    auto& router = platform::WidgetRouter::Of(scene_);
    for (const std::string& name : taps) router.TapByName(name);
}

}  // namespace app
