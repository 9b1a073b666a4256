#pragma once
#include <string>
#include <vector>

#include "platform/core/SceneSystem.hpp"

namespace platform {
class Scene;
}

namespace app {

// Taps the page asks for by button name (window.jaywalk.tap), applied in the frame's input
// phase as a script's "tap NAME" is: the active button of that name, a warning when there is
// none. Owned by the scene (PageTaps::Of).
class PageTaps final : public platform::SceneSystem {
public:
    static constexpr platform::SystemSlot kSlot = platform::SystemSlot::kPageTaps;
    explicit PageTaps(platform::Scene& scene) : scene_(scene) {}
    static PageTaps& Of(platform::Scene& scene);

    void Post(std::string buttonName) { pending_.push_back(std::move(buttonName)); }
    void SampleInput() override;

private:
    platform::Scene& scene_;
    std::vector<std::string> pending_;
};

}  // namespace app
