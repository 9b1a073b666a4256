#include "app/BackAction.hpp"

#include <string>

#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace app {
namespace {

// The buttons Back presses, each the way out of its layer.
struct Meaning {
    const char* button;
    bool closesTheGame;  // instead of tapping the button
};

constexpr Meaning kMeanings[] = {
    {"close", false},           // a pop-up
    {"SettingsClose", false},   // the settings
    {"CollectCoins", false},    // the reward dialog
    {"ShopExitButton", false},  // the shop
    {"ResumeButton", false},    // the pause panel, over a paused run
    {"PauseButton", false},     // a run: Back pauses it
    {"PlayButton", true},       // the menu
};

const Meaning* MeaningOf(const std::string& name) {
    for (const Meaning& meaning : kMeanings) {
        if (name == meaning.button) return &meaning;
    }
    return nullptr;
}

}  // namespace

BackAction& BackAction::Of(platform::Scene& scene) {
    if (auto* existing = scene.GetSystem<BackAction>()) return *existing;
    return scene.AddSystem<BackAction>(scene);
}

bool BackAction::Apply() {
    // Topmost first, as a finger finds them: the first button with a meaning is the top layer's.
    for (const auto& [button, rect] : platform::WidgetRouter::Of(scene_).ReachableButtons()) {
        const Meaning* meaning = MeaningOf(button->gameObject().name());
        if (!meaning) continue;
        if (meaning->closesTheGame) {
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
