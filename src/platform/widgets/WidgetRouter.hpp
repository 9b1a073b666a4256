#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;
class GameObject;
class Button;
class RectTransform;

// Sends pointer taps to buttons. One per scene, owned by it (WidgetRouter::Of).
//
// A tap at a canvas point goes to the topmost button under it that is active in the hierarchy
// and enabled: the last one in draw order (WidgetTree) whose rectangle holds the point. A panel
// that blocks taps (an active Image with blocksTaps: the loading panel, a dialog, the advert)
// and lies above every such button swallows the tap.
// A tap is a press and a release: the button under the press is held pressed, and is clicked
// when the pointer is released over it (released elsewhere, nothing is clicked).
// A tap by name reaches only what a finger could: a button that a blocking panel drawn above
// it covers whole is not clicked.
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
    // The topmost panel that blocks taps and covers the whole of the button's rectangle on the
    // canvas from above it in draw order; null when a finger could reach the button. A button
    // without a rectangle has no place on screen to be covered.
    const GameObject* CoveredBy(const Button& button) const;
    // Clicks FindActiveByName(name) as a tap on it would, wherever it is on screen. With none,
    // or when it is covered, logs a warning and does nothing else. True when it clicked.
    bool TapByName(const std::string& name);
    // Whether taps stop at this widget (an active, enabled Image that blocks taps).
    static bool BlocksTaps(const GameObject& widget);

    Button* pressedButton() const { return pressed_.get(); }

private:
    void SetPressed(Button* button);

    Scene& scene_;
    Ref<Button> pressed_;
    mutable std::vector<RectTransform*> drawOrder_;
};

}  // namespace platform
