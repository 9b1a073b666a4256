#pragma once
#include <glm/glm.hpp>

namespace platform {

// An axis-aligned rectangle on the reference canvas, in canvas units (x right, y up, origin at
// the bottom-left corner). Half-open: a point on the max edge is outside, so two rectangles that
// share an edge never both contain a point on it.
struct CanvasRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    // The whole of `other` lies inside this one.
    bool Covers(const CanvasRect& other) const {
        return other.min.x >= min.x && other.max.x <= max.x && other.min.y >= min.y && other.max.y <= max.y;
    }
    // The part both share; empty (size 0 or less) when they do not meet.
    CanvasRect Overlap(const CanvasRect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool operator==(const CanvasRect&) const = default;
};

}  // namespace platform
