#pragma once
#include "platform/core/SceneSystem.hpp"

namespace platform {
class Scene;
}

namespace app {

// What Back does (Esc in the window, a script's "back"): it answers the topmost layer on screen
// and nothing beneath it. The newest pop-up closes; else the settings close; else the reward
// dialog collects, as its collect button does, so a gift is never lost; else the shop exits;
// else, in the menu, the game closes. A layer counts only while a finger could reach its button,
// so under the loading panel or an advert Back does nothing. During a run it does nothing
// either, for now.
// Owned by the scene (BackAction::Of).
class BackAction final : public platform::SceneSystem {
public:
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
