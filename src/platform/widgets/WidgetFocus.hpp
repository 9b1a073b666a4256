#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/SceneSystem.hpp"
#include "platform/widgets/CanvasRect.hpp"

namespace platform {

class Scene;
class Button;
class GameObject;
class WidgetRouter;

// The focus of a keyboard or a gamepad: one button at a time among the buttons a finger could
// press now in the top layer (WidgetRouter::ReachableButtons, the layer of the topmost one), so a
// dialog keeps the focus until it closes, as it keeps a finger. One per scene, owned by it
// (WidgetFocus::Of).
//
// Its ring is drawn only once a key or a gamepad has been used, until the pointer next presses:
// the first key shows where the focus is and moves nothing, so no key acts on a button the
// player has not seen lit. When its button goes (covered, hidden), the focus goes back to the
// newest button it was on that can be focused again (PLAY, once the message over the menu
// closes), else to the layer's Button::focusFirst, else to its first button in reading order.
class WidgetFocus : public SceneSystem {
public:
    enum class Move : std::uint8_t { up, down, left, right, next, previous };

    struct Candidate {
        Button* button;
        CanvasRect rect;  // on the canvas
    };

    explicit WidgetFocus(Scene& scene);
    static WidgetFocus& Of(Scene& scene);  // made on first use

    // The buttons the focus may be on now, in reading order: rows from the top of the screen
    // down, each from left to right. Valid until the next call.
    const std::vector<Candidate>& Candidates();
    // The focused button now; null when no button can be focused.
    Button* focused();
    // The focused button as of the last Candidates() or focused(), without looking again.
    const Button* lastFocused() const { return focus_.get(); }
    // The ring is drawn.
    bool shown() const { return shown_; }

    // Arrows go to the nearest button that way (none that way: the focus stays), or back to where
    // the last arrow came from when they reverse it; next and previous go round the reading
    // order. A hidden ring is only shown.
    void Step(Move move);
    // Clicks the focused button, once the ring is shown (a hidden one is only shown). True when
    // it clicked.
    bool Press();
    // Puts the focus on the button, and shows it, when the button can be focused now (a screen
    // reader moved to its twin on the page). True when it is focused.
    bool FocusOn(const Button& button);
    // The pointer pressed: the ring goes until a key or a gamepad is used again.
    void Hide() { shown_ = false; }

    // The outermost layer (WidgetLayer) the widget hangs in; null for the plain widgets.
    static const GameObject* LayerOf(const GameObject& widget);

private:
    void Refresh();
    void SetFocus(Button* button);
    Button* Fallback() const;
    std::size_t IndexOf(const Button* button) const;
    Button* Nearest(Move move, const CanvasRect& from) const;
    static bool Opposite(Move a, Move b);

    WidgetRouter& router_;
    Ref<Button> focus_;
    std::vector<Ref<Button>> recent_;  // where the focus was before, the newest last
    std::vector<Candidate> candidates_;
    std::optional<Move> lastMove_;  // the arrow that brought the focus where it is
    Ref<Button> cameFrom_;
    bool shown_ = false;
};

}  // namespace platform
