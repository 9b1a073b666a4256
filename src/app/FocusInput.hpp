#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SceneSystem.hpp"
#include "platform/input/MenuInput.hpp"

namespace platform {
class Button;
class Scene;
}  // namespace platform

namespace app {

// The keyboard's and the gamepad's way through the screens (the window's MenuInput, a script's
// keys) and the page's accessible twins of the buttons: moves and presses go to the focus
// (WidgetFocus); the gamepad's A walks while a run is under way, as the space bar does, and
// presses the focused button everywhere else. Back and pause have their own ways (BackAction,
// PauseMenu). What the window and the page post is applied in the next input phase, in the order
// it came. Owned by the scene (FocusInput::Of).
class FocusInput final : public platform::SceneSystem {
public:
    explicit FocusInput(platform::Scene& scene) : scene_(scene) {}
    static FocusInput& Of(platform::Scene& scene);

    void Post(platform::MenuInput input) { pending_.push_back({Kind::input, input, {}}); }
    // The page: a screen reader moved to the twin of the button of that object name, or
    // activated it (a twin stands for a button the focus can be on now; one that is no longer
    // there when this applies does nothing).
    void PostFocus(std::string name) { pending_.push_back({Kind::focus, {}, std::move(name)}); }
    void PostPress(std::string name) { pending_.push_back({Kind::press, {}, std::move(name)}); }

    // At once (a script, in the input phase).
    void Apply(platform::MenuInput input);
    void SampleInput() override;
    // Whether anything was applied since the last call (the page then updates its twins at once).
    bool TakeApplied() { return std::exchange(applied_, false); }

private:
    enum class Kind { input, focus, press };
    struct Pending {
        Kind kind;
        platform::MenuInput input;
        std::string name;
    };
    void Apply(const Pending& pending);
    platform::Button* Candidate(const std::string& name);
    bool Walking() const;

    platform::Scene& scene_;
    std::vector<Pending> pending_;
    bool padWalks_ = false;  // A holds the pointer
    bool applied_ = false;
};

}  // namespace app
