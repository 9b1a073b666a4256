#pragma once
#include "platform/core/SceneSystem.hpp"

namespace platform {
class Scene;
}

namespace app {

// What Back does (Esc in the window, a script's "back"): it answers the topmost layer on screen
// and nothing beneath it, as its way-out button would: a pop-up closes, the settings close, the
// reward dialog collects (so a gift is never lost), the shop exits, a paused run resumes and a run
// pauses; in the menu, the game closes. Which layer is on top is the widget router's answer (the
// buttons a finger can press, topmost first), so under the loading panel, an advert or the second
// chance Back does nothing.
// Owned by the scene (BackAction::Of).
class BackAction final : public platform::SceneSystem {
public:
    static constexpr platform::SystemSlot kSlot = platform::SystemSlot::kMenuKeys;
    explicit BackAction(platform::Scene& scene) : scene_(scene) {}
    static BackAction& Of(platform::Scene& scene);

    void Post() { pending_ = true; }  // from the window, between frames: applied at the next input phase
    // Back at once (a script, in the input phase); true when it closed the game.
    bool Apply();
    void SampleInput() override;
    bool quitRequested() const { return quit_; }

private:
    platform::Scene& scene_;
    bool pending_ = false;
    bool quit_ = false;
};

}  // namespace app
