#include "platform/widgets/RectTransform.hpp"

#include "platform/core/GameObject.hpp"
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
    return up ? up->rect() : Canvas::Bounds();
}

CanvasRect RectTransform::rect() const {
    const CanvasRect outer = parentRect();
    const glm::vec2 pivotAt = outer.min + anchor * outer.size() + offset;
    const glm::vec2 min = pivotAt - pivot * size;
    return {min, min + size};
}

}  // namespace platform
