#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/widgets/CanvasRect.hpp"

namespace platform {

// Places a widget's rectangle inside its parent's: the nearest ancestor with a RectTransform, or
// the whole canvas when there is none. Owned by its GameObject; the scene data sets the fields.
//
// The pivot point of this rectangle sits at the parent's anchor point plus the offset, and the
// size grows with the parent by `stretch`:
//   size' = size + stretch * parent.size
//   pivotAt = parent.min + anchor * parent.size + offset;  min = pivotAt - pivot * size'
// So stretch (1, 1) with size (0, 0) fills the parent whatever its shape, and (1, 0) makes a bar
// across it. With `safeArea` the parent's rectangle is first cut to the screen's safe area, so
// corner widgets stay clear of notches and rounded corners.
//
// The object's local scale (x, y) scales the laid-out rectangle about its pivot, children and
// all, for drawing and taps alike; a pulse or a pop-in is a scale change.
class RectTransform final : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};  // point of the parent rectangle, 0..1 of its size
    glm::vec2 pivot{0.5f, 0.5f};   // point of this rectangle, 0..1 of its size
    glm::vec2 offset{0, 0};        // canvas units from the anchor point to the pivot
    glm::vec2 size{100, 100};      // canvas units, on top of the stretched share
    glm::vec2 stretch{0, 0};       // share of the parent's size added to `size`, per axis
    bool safeArea = false;         // laid out inside the parent's part of the safe area

    RectTransform() = default;
    RectTransform(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size)
        : anchor(anchor), pivot(pivot), offset(offset), size(size) {}

    // This widget's rectangle on the canvas, through its parents and every scale on the way.
    CanvasRect rect() const;
    // The same before any scale: where the layout puts it.
    CanvasRect layoutRect() const;
    // The rectangle this one is laid out in (before scales; cut to the safe area with safeArea).
    CanvasRect parentRect() const;
    // The nearest ancestor's RectTransform; null when the canvas is the parent.
    RectTransform* parent() const;

private:
    CanvasRect ScaledAboutPivot(const CanvasRect& r) const;
};

}  // namespace platform
