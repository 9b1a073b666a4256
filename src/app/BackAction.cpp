#include "app/BackAction.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace app {

BackAction& BackAction::Of(platform::Scene& scene) {
    if (auto* existing = scene.GetSystem<BackAction>()) return *existing;
    return scene.AddSystem<BackAction>(scene);
}

void BackAction::SampleInput() {
    if (!pending_) return;
    pending_ = false;
    auto& router = platform::WidgetRouter::Of(scene_);
    if (router.FindActiveByName("close")) {
        router.TapByName("close");
    } else if (router.FindActiveByName("ShopExitButton")) {
        router.TapByName("ShopExitButton");
    } else if (router.FindActiveByName("ResumeButton")) {
        router.TapByName("ResumeButton");
    } else if (router.FindActiveByName("PauseButton")) {
        router.TapByName("PauseButton");
    } else if (router.FindActiveByName("PlayButton")) {
        quit_ = true;
    }
}

}  // namespace app
