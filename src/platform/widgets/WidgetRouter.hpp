#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/SceneSystem.hpp"
#include "platform/widgets/CanvasRect.hpp"
#include "platform/widgets/WidgetTree.hpp"

namespace platform {

class Scene;
class GameObject;
class Button;

// Sends pointer taps to buttons, and answers which buttons a finger can press now. One per
// scene, owned by it (WidgetRouter::Of).
//
// What stops a tap is a surface: a button that is active in the hierarchy and enabled, or a
// panel that blocks taps (an active Image with blocksTaps: the loading panel, a dialog, a
// pop-up, the advert). A tap at a canvas point goes to the topmost surface under it in draw
// order (WidgetTree, layers and all): a button is pressed, a panel swallows the tap.
// A tap is a press and a release: the button under the press is held pressed, and is clicked
// when the pointer is released over it (released elsewhere, nothing is clicked).
// A tap by name reaches only what a finger could: a button that a surface drawn above it
// covers whole is not clicked.
class WidgetRouter : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kState;
    // A button a finger can press, and its rectangle on the canvas (the part on the canvas).
    struct Reachable {
        Button* button;
        CanvasRect rect;
    };

    explicit WidgetRouter(Scene& scene) : scene_(scene) {}
    static WidgetRouter& Of(Scene& scene);  // made on first use

    // Topmost tappable button at the point; null when none, or when a blocking panel is on top.
    Button* HitTest(glm::vec2 canvasPoint) const;
    // Every button a finger can press now, in the order a tap tries them (topmost first): on
    // the canvas and not covered whole by one surface drawn above it. Valid until the next call.
    const std::vector<Reachable>& ReachableButtons() const;

    // True when the press landed on a surface: it is the widgets', not the game's.
    bool PointerDown(glm::vec2 canvasPoint);
    // True when it clicked a button.
    bool PointerUp(glm::vec2 canvasPoint);
    // Press and release at one point.
    bool TapAt(glm::vec2 canvasPoint);

    // The newest button (by creation) with this object name that is active in the hierarchy and
    // enabled; null when there is none.
    Button* FindActiveByName(const std::string& name) const;
    // The topmost surface drawn above the button that covers the whole of its rectangle on the
    // canvas; null when a finger could reach the button. A button without a rectangle has no
    // place on screen to be covered.
    const GameObject* CoveredBy(const Button& button) const;
    // Clicks FindActiveByName(name) as a tap on it would, wherever it is on screen. With none,
    // or when it is covered, logs a warning and does nothing else. True when it clicked.
    bool TapByName(const std::string& name);
    // Whether taps stop at this widget (an active, enabled Image that blocks taps).
    static bool BlocksTaps(const GameObject& widget);

private:
    struct Surface {
        const GameObject* object;
        Button* button;  // null for a panel that blocks taps
        CanvasRect rect;
    };
    // The surfaces now, topmost first.
    const std::vector<Surface>& Surfaces() const;
    // The topmost surface at the point; null when there is none.
    const Surface* SurfaceAt(glm::vec2 canvasPoint) const;
    CanvasRect OnCanvas(const CanvasRect& rect) const;
    // The first of the surfaces before `end` that covers the area whole; null when none does.
    const Surface* CoverAbove(std::size_t end, const CanvasRect& area) const;
    void SetPressed(Button* button);

    Scene& scene_;
    Ref<Button> pressed_;
    mutable WidgetTree tree_;
    mutable std::vector<Surface> surfaces_;
    mutable std::vector<Reachable> reachable_;
};

}  // namespace platform
