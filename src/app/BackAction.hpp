#pragma once
#include "platform/core/SceneSystem.hpp"

namespace platform {
class Scene;
}

namespace app {

// What Esc does, applied in the frame's input phase like any other input: closes the newest
// pop-up, else leaves the shop, else pauses a run (and resumes it from the pause panel), else
// quits when the menu is up.
// Owned by the scene (BackAction::Of).
class BackAction final : public platform::SceneSystem {
public:
    explicit BackAction(platform::Scene& scene) : scene_(scene) {}
    static BackAction& Of(platform::Scene& scene);

    void Post() { pending_ = true; }  // from the window, between frames
    void SampleInput() override;
    bool quitRequested() const { return quit_; }

private:
    platform::Scene& scene_;
    bool pending_ = false;
    bool quit_ = false;
};

}  // namespace app
