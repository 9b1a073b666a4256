#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;
class Button;
class RectTransform;

// Sends pointer taps to buttons. One per scene, owned by it (WidgetRouter::Of).
//
// A tap at a canvas point goes to the topmost button under it that is active in the hierarchy
// and enabled: the last one in draw order (WidgetTree) whose rectangle holds the point. An Image
// that blocks taps and lies above every such button swallows the tap.
// A tap is a press and a release: the button under the press is held pressed, and is clicked
// when the pointer is released over it (released elsewhere, nothing is clicked).
class WidgetRouter : public SceneSystem {
public:
    explicit WidgetRouter(Scene& scene) : scene_(scene) {}
    static WidgetRouter& Of(Scene& scene);  // made on first use

    // Topmost tappable button at the point; null when none, or when a blocking image is on top.
    Button* HitTest(glm::vec2 canvasPoint) const;

    void PointerDown(glm::vec2 canvasPoint);
    // True when it clicked a button.
    bool PointerUp(glm::vec2 canvasPoint);
    // Press and release at one point.
    bool TapAt(glm::vec2 canvasPoint);

    // The newest button (by creation) with this object name that is active in the hierarchy and
    // enabled; null when there is none.
    Button* FindActiveByName(const std::string& name) const;
    // Clicks FindActiveByName(name) as a tap on it would, wherever it is on screen. With none,
    // logs a warning and does nothing else. True when it clicked.
    bool TapByName(const std::string& name);

    Button* pressedButton() const { return pressed_.get(); }

private:
    void SetPressed(Button* button);

    Scene& scene_;
    Ref<Button> pressed_;
    mutable std::vector<RectTransform*> drawOrder_;
};

}  // namespace platform
