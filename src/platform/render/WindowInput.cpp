// What the desktop window and the browser's canvas do alike with the player's input.
#include "platform/input/Pointer.hpp"
#include "platform/render/Window.hpp"
#include "platform/widgets/Canvas.hpp"

namespace platform {
namespace {

// Where a press that is let go of is lifted: off the canvas, so it taps no button.
constexpr glm::vec2 kNowhere{-1e6f, -1e6f};

}  // namespace

glm::vec2 Window::ToCanvas(double x, double y) const {
    return Canvas::FromScreen({static_cast<float>(x), static_cast<float>(y)}, cursorSpace());
}

void Window::PressAt(bool down, double x, double y) {
    if (!pointer_ || down == mouseDown_) return;
    mouseDown_ = down;
    const glm::vec2 at = ToCanvas(x, y);
    if (down) {
        pointer_->QueuePress(at);
    } else {
        pointer_->QueueRelease(at);
    }
}

void Window::LetGo() {
    if (!pointer_) return;
    if (mouseDown_) pointer_->QueueRelease(kNowhere);
    if (spaceDown_) pointer_->QueueLift();
    mouseDown_ = spaceDown_ = false;
}

void Window::Dispatch(MenuInput input) {
    if (input == MenuInput::back) {
        if (onBack_) onBack_();
    } else if (input == MenuInput::pause) {
        if (onPause_) onPause_();
    } else if (onMenu_) {
        onMenu_(input);
    }
}

void Window::ChangePresence(Presence presence) {
    if (presence == presence_) return;
    presence_ = presence;
    if (!presence.focused || !presence.seen) LetGo();
    if (onPresence_) onPresence_(presence);
}

}  // namespace platform
