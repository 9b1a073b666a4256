#include "app/BackAction.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace app {
namespace {

// The layers Back answers, topmost first, each by the button a finger would use there.
struct Layer {
    const char* button;
    bool closesTheGame;  // instead of tapping the button
};

constexpr Layer kLayers[] = {
    {"close", false},           // the newest pop-up, drawn over every panel
    {"SettingsClose", false},   // the settings, over every screen but the pop-ups
    {"CollectCoins", false},    // the reward dialog
    {"ShopExitButton", false},  // the shop
    {"PlayButton", true},       // the menu
    // A run has no layer here: Back does nothing during one until the game can pause.
};

}  // namespace

BackAction& BackAction::Of(platform::Scene& scene) {
    if (auto* existing = scene.GetSystem<BackAction>()) return *existing;
    return scene.AddSystem<BackAction>(scene);
}

bool BackAction::Apply() {
    auto& router = platform::WidgetRouter::Of(scene_);
    for (const Layer& layer : kLayers) {
        platform::Button* button = router.FindActiveByName(layer.button);
        if (!button || router.CoveredBy(*button)) continue;
        if (layer.closesTheGame) {
            quit_ = true;
        } else {
            button->Click();
        }
        break;
    }
    return quit_;
}

void BackAction::SampleInput() {
    if (!pending_) return;
    pending_ = false;
    Apply();
}

}  // namespace app
