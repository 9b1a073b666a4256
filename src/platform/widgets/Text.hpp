#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/core/Component.hpp"

namespace platform {

enum class TextAlignment { Left, Center, Right };

// A text label drawn in its object's RectTransform, centred vertically and aligned horizontally.
// Owned by its GameObject; game code sets `text`.
class Text : public Component {
public:
    std::string text;
    float fontSize = 48;          // canvas units, the height of a line
    glm::vec4 color{0, 0, 0, 1};  // RGBA, 0..1
    TextAlignment alignment = TextAlignment::Center;

    Text() = default;
    explicit Text(std::string text, float fontSize = 48, glm::vec4 color = {0, 0, 0, 1},
                  TextAlignment alignment = TextAlignment::Center)
        : text(std::move(text)), fontSize(fontSize), color(color), alignment(alignment) {}
};

}  // namespace platform
