#pragma once
#include <functional>
#include <string>

#include "platform/core/Ref.hpp"

namespace platform {

class Scene;
class GameObject;
class Text;

// The full-screen advert as widgets, drawn over everything else: a blocking backdrop, the title
// "Advert", the seconds left and a skip button (object name "AdSkipButton"), tappable by pointer or script.
// Its objects belong to the scene; the overlay holds them by Ref and destroys them on Close.
class AdOverlay {
public:
    explicit AdOverlay(Scene& scene) : scene_(scene) {}

    // Builds a fresh overlay, a layer opened last, so it is on top of the screens.
    void Open(double seconds, std::function<void()> onSkip);
    void SetRemaining(double seconds);
    void Close();

    GameObject* root() const { return root_.get(); }

    static constexpr const char* kSkipButtonName = "AdSkipButton";

private:
    Scene& scene_;
    Ref<GameObject> root_;
    Ref<Text> remaining_;
};

}  // namespace platform
