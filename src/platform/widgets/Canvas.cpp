/*
 * Converts between screen pixels and canvas units. The screen's shape picks a reference height,
 * that height and the fixed width give one scale, and size, safe area and point conversions all
 * divide or multiply by it. The static functions take the screen as an argument; the stored one
 * feeds scale() and size().
 */
#include "platform/widgets/Canvas.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"

namespace platform {
namespace {

glm::vec2 Positive(glm::ivec2 screen) {
    // At least 1 pixel a side, so the divisions by height and scale stay finite.
    return {static_cast<float>(std::max(screen.x, 1)), static_cast<float>(std::max(screen.y, 1))};
}

}  // namespace

Canvas& Canvas::Of(Scene& scene) {
    if (auto* canvas = scene.GetSystem<Canvas>()) return *canvas;
    return scene.AddSystem<Canvas>();
}

const Canvas* Canvas::Find(const Scene& scene) { return scene.GetSystem<Canvas>(); }

void Canvas::SetScreen(glm::ivec2 pixels) { screen_ = glm::max(pixels, glm::ivec2(1)); }

void Canvas::SetSafeInsets(SafeInsets pixels) {
    const auto clean = [](float v) { return v > 0 ? v : 0.0f; };  // NaN and negatives read as none
    insets_ = {clean(pixels.left), clean(pixels.top), clean(pixels.right), clean(pixels.bottom)};
}

CanvasRect Canvas::SafeArea() const {
    const float s = scale();
    const glm::vec2 full = size();
    glm::vec2 lo{insets_.left / s, insets_.bottom / s};
    glm::vec2 hi{full.x - insets_.right / s, full.y - insets_.top / s};
    // Insets that meet leave an empty area where they meet, never a negative one.
    for (int axis = 0; axis < 2; ++axis) {
        // For example, edges at 700 and 500 both become 600.
        if (hi[axis] < lo[axis]) lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;
    }
    return {lo, hi};
}

float Canvas::ReferenceHeightFor(glm::ivec2 screen) {
    const glm::vec2 pixels = Positive(screen);
    // 0 up to square, 1 from 16:9 on. A 4:3 screen gives about 0.43, so a height of about 1714.
    const float wide = std::clamp((pixels.x / pixels.y - 1) / (16.0f / 9 - 1), 0.0f, 1.0f);
    return kReferenceHeight + (kLandscapeHeight - kReferenceHeight) * wide;
}

float Canvas::ScaleFor(glm::ivec2 screen) {
    const glm::vec2 pixels = Positive(screen);
    // The smaller ratio makes the whole reference fit; the other axis gets the surplus units.
    return std::min(pixels.x / kReferenceWidth, pixels.y / ReferenceHeightFor(screen));
}

glm::vec2 Canvas::SizeFor(glm::ivec2 screen) { return Positive(screen) / ScaleFor(screen); }

glm::vec2 Canvas::FromScreen(glm::vec2 pixel, glm::ivec2 screen) {
    const float s = ScaleFor(screen);
    // Subtracting from the canvas height flips y, as pixels count down from the top.
    return {pixel.x / s, SizeFor(screen).y - pixel.y / s};
}

glm::vec2 Canvas::ToScreen(glm::vec2 canvasPoint, glm::ivec2 screen) {
    const float s = ScaleFor(screen);
    return {canvasPoint.x * s, (SizeFor(screen).y - canvasPoint.y) * s};
}

}  // namespace platform
