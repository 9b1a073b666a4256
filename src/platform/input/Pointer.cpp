#include "platform/input/Pointer.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/WidgetFocus.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace platform {

// The router is made here, not on the first press: a press comes during the input phase, and
// a system made then would only join from the next one.
Pointer::Pointer(Scene& scene)
    : router_(WidgetRouter::Of(scene)),
      focus_(WidgetFocus::Of(scene)),
      position_(Canvas::ReferenceBounds().center()) {}

Pointer& Pointer::Of(Scene& scene) {
    if (auto* pointer = scene.GetSystem<Pointer>()) return *pointer;
    return scene.AddSystem<Pointer>(scene);
}

void Pointer::SampleInput() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    taps_.clear();
    applying_.clear();
    applying_.swap(queue_);  // a click handler may queue more; those wait for the next frame
    for (const Pending& event : applying_) Apply(event);
}

void Pointer::Apply(const Pending& event) {
    switch (event.kind) {
        case Kind::press:
            Press(event.point);
            break;
        case Kind::move:
            Move(event.point);
            break;
        case Kind::release:
            Release(event.point);
            break;
        case Kind::hold:
            Hold();
            break;
        case Kind::lift:
            Lift();
            break;
    }
}

void Pointer::SetState(bool down, bool holding, bool onWidgets) {
    const bool wasHeld = held();
    down_ = down;
    holding_ = holding;
    onWidgets_ = down && onWidgets;
    if (!wasHeld && held()) pressedThisFrame_ = true;
    if (wasHeld && !held()) releasedThisFrame_ = true;
}

void Pointer::Press(glm::vec2 canvasPoint) {
    position_ = canvasPoint;
    if (down_) return;
    focus_.Hide();  // a finger or the mouse is in use: no ring where it is not looking
    SetState(true, holding_, router_.PointerDown(canvasPoint));
}

void Pointer::Release(glm::vec2 canvasPoint) {
    position_ = canvasPoint;
    if (!down_) return;
    SetState(false, holding_, false);
    taps_.push_back(canvasPoint);
    router_.PointerUp(canvasPoint);
}

void Pointer::Hold() { SetState(down_, true, onWidgets_); }

void Pointer::Lift() { SetState(down_, false, onWidgets_); }

}  // namespace platform
