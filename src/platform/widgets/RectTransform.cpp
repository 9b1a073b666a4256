/*
 * Computes a widget's canvas rectangle in two passes: layout climbs to the canvas without scales,
 * then the local scales are applied from the widget outward. Nothing is cached, so each call walks
 * the ancestors again and sees the fields as they are now.
 */
#include "platform/widgets/RectTransform.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Canvas.hpp"

namespace platform {

RectTransform* RectTransform::parent() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* found = o->GetComponent<RectTransform>()) return found;
    }
    return nullptr;
}

CanvasRect RectTransform::parentRect() const {
    const RectTransform* up = parent();
    const Canvas* canvas = Canvas::Find(scene());
    CanvasRect outer = up ? up->layoutRect() : canvas ? canvas->Bounds() : Canvas::ReferenceBounds();
    if (safeArea && canvas) {
        outer = outer.Overlap(canvas->SafeArea());
        outer.max = glm::max(outer.max, outer.min);  // apart, they leave nothing rather than less
    }
    return outer;
}

CanvasRect RectTransform::layoutRect() const {
    const CanvasRect outer = parentRect();
    // In a parent 1080 wide, stretch 1 with size -40 gives a width of 1040.
    const glm::vec2 laidSize = size + stretch * outer.size();
    const glm::vec2 pivotAt = outer.min + anchor * outer.size() + offset;
    const glm::vec2 min = pivotAt - pivot * laidSize;
    return {min, min + laidSize};
}

CanvasRect RectTransform::ScaledAboutPivot(const CanvasRect& r) const {
    const glm::vec2 s(transform().localScale());
    if (s == glm::vec2(1)) return r;
    const CanvasRect laid = layoutRect();
    const glm::vec2 at = laid.min + pivot * laid.size();
    const glm::vec2 a = at + (r.min - at) * s, b = at + (r.max - at) * s;
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

CanvasRect RectTransform::rect() const {
    CanvasRect r = ScaledAboutPivot(layoutRect());
    // Each ancestor scales the result about its own unscaled pivot, innermost first, because the
    // pivots come from layoutRect.
    for (const RectTransform* up = parent(); up; up = up->parent()) r = up->ScaledAboutPivot(r);
    return r;
}

}  // namespace platform
