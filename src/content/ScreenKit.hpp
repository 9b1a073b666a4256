#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/widgets/Text.hpp"

namespace platform {
class Button;
}

namespace content {

// The building blocks of the screens: rectangles hung on an anchor of their parent (the anchor
// is also their pivot), filled panels, labels, buttons with captions, and layers that cover
// the whole screen whatever its shape. Positions and sizes are canvas units.
class ScreenKit {
public:
    // Anchors: where on the parent a widget hangs, and which of its own points hangs there.
    static constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f},
        kRight{1, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
    static constexpr float kRound = 1000;  // a corner radius that makes a pill or a circle
    // The least font size: 12 pixels high on a phone held sideways (390 pixels, 1440 units).
    static constexpr float kSmallest = 46;

    // The palette: a bright street with friendly controls.
    static constexpr glm::vec4 kWhite{1, 1, 1, 1}, kInk{0.1f, 0.11f, 0.16f, 1}, kGold{1.0f, 0.8f, 0.15f, 1},
        kGreen{0.18f, 0.74f, 0.36f, 1}, kBlue{0.2f, 0.5f, 0.95f, 1}, kPurple{0.55f, 0.3f, 0.85f, 1},
        kOrange{1.0f, 0.55f, 0.15f, 1}, kShade{0, 0, 0, 0.45f}, kCard{0.97f, 0.96f, 0.93f, 1},
        kCoinMark{0.55f, 0.35f, 0, 1};

    static platform::GameObject& Rect(platform::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 offset, glm::vec2 size);
    static platform::GameObject& Panel(platform::GameObject& parent, const std::string& name,
                                       glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                                       float radius = 0);
    static platform::Text& Label(platform::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 offset, glm::vec2 size, const std::string& text, float fontSize,
                                 glm::vec4 color = kWhite,
                                 platform::TextAlignment align = platform::TextAlignment::Center);
    // A coloured button with its caption as a child label ("<name>_label").
    static platform::Button& MakeButton(platform::GameObject& parent, const std::string& name,
                                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                                        const std::string& caption, float fontSize = 72);

    // A layer over the whole of its parent; with a colour it is a backdrop that may block taps.
    static platform::GameObject& Layer(platform::GameObject& parent, const std::string& name);
    static platform::GameObject& Backdrop(platform::GameObject& parent, const std::string& name,
                                          glm::vec4 color, bool blocksTaps);
    // A layer inside the safe area: where a screen's controls and texts go.
    static platform::GameObject& SafeColumn(platform::GameObject& parent, const std::string& name);

    // A gold coin with its mark.
    static platform::GameObject& Coin(platform::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 offset, float size);
};

}  // namespace content
