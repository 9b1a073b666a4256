#pragma once
#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box. A default one is empty: it holds nothing until a point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void Encapsulate(glm::vec3 point) {
        if (empty) {
            min = max = point;
            empty = false;
            return;
        }
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        if (other.empty) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

}  // namespace platform
