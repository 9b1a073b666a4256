#pragma once
#include <glm/glm.hpp>

#include "platform/core/SceneSystem.hpp"
#include "platform/widgets/CanvasRect.hpp"

namespace platform {

class Scene;

// Screen pixels that notches, rounded corners and system bars cover, per edge.
struct SafeInsets {
    float left = 0;    // pixels
    float top = 0;     // pixels
    float right = 0;   // pixels
    float bottom = 0;  // pixels
};

// The surface every widget is laid out on, in canvas units: x right, y up, origin at the
// bottom-left corner of the screen. It covers the whole screen whatever its shape: the 1080 x
// 1920 portrait reference fits inside, and the canvas grows beyond it along the longer side
// (taller on 20:9 phones, wider on tablets and in landscape), so widgets keep their size
// against the reference and full-screen panels reach every edge. A landscape screen is short,
// so there the reference is cut in height, down to kLandscapeHeight from 16:9 on: its widgets
// and texts are drawn a third larger than a 1920 unit column would let them be (a phone held
// sideways is 390 pixels tall). One per scene (Canvas::Of);
// the window, the offscreen surface or the browser tell it the screen's size and safe insets.
// Without a screen it is the reference itself.
class Canvas : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kState;
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kLandscapeHeight = 1440;  // the least height a screen gets, in canvas units

    static Canvas& Of(Scene& scene);                // made on first use
    static const Canvas* Find(const Scene& scene);  // null when the scene has none

    void SetScreen(glm::ivec2 pixels);
    void SetSafeInsets(SafeInsets pixels);
    glm::ivec2 screen() const { return screen_; }

    float scale() const { return ScaleFor(screen_); }  // screen pixels per canvas unit
    glm::vec2 size() const { return SizeFor(screen_); }
    CanvasRect Bounds() const { return {{0, 0}, size()}; }
    // The canvas less the safe insets: where controls and counters go.
    CanvasRect SafeArea() const;

    static float ScaleFor(glm::ivec2 screen);
    // The reference's height for a screen of this shape: kReferenceHeight up to square, falling
    // evenly to kLandscapeHeight at 16:9, so a window dragged through square changes smoothly.
    static float ReferenceHeightFor(glm::ivec2 screen);
    static glm::vec2 SizeFor(glm::ivec2 screen);
    static CanvasRect ReferenceBounds() { return {{0, 0}, {kReferenceWidth, kReferenceHeight}}; }
    // Screen pixels have their origin at the top-left corner, y down (as windows report them).
    static glm::vec2 FromScreen(glm::vec2 pixel, glm::ivec2 screen);
    static glm::vec2 ToScreen(glm::vec2 canvasPoint, glm::ivec2 screen);

private:
    glm::ivec2 screen_{static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight)};
    SafeInsets insets_;
};

}  // namespace platform
