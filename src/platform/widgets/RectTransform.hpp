#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/widgets/CanvasRect.hpp"

namespace platform {

// Places a widget's rectangle inside its parent's: the nearest ancestor with a RectTransform, or
// the whole canvas when there is none. Owned by its GameObject; the scene data sets the fields.
//
// The pivot point of this rectangle sits at the parent's anchor point plus the offset:
//   pivotAt = parent.min + anchor * parent.size + offset;  min = pivotAt - pivot * size
class RectTransform : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};  // point of the parent rectangle, 0..1 of its size
    glm::vec2 pivot{0.5f, 0.5f};   // point of this rectangle, 0..1 of its size
    glm::vec2 offset{0, 0};        // canvas units from the anchor point to the pivot
    glm::vec2 size{100, 100};      // canvas units

    RectTransform() = default;
    RectTransform(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size)
        : anchor(anchor), pivot(pivot), offset(offset), size(size) {}

    // This widget's rectangle on the canvas, through its parents.
    CanvasRect rect() const;
    // The rectangle this one is placed in.
    CanvasRect parentRect() const;
    // The nearest ancestor's RectTransform; null when the canvas is the parent.
    RectTransform* parent() const;
};

}  // namespace platform
