#include "platform/widgets/Canvas.hpp"

#include <algorithm>

namespace platform {

Canvas::Fit Canvas::FitTo(glm::ivec2 windowSize) {
    const glm::vec2 window(std::max(windowSize.x, 1), std::max(windowSize.y, 1));
    Fit fit;
    fit.scale = std::min(window.x / kWidth, window.y / kHeight);
    fit.topLeft = (window - glm::vec2(kWidth, kHeight) * fit.scale) * 0.5f;
    return fit;
}

glm::vec2 Canvas::FromWindow(glm::vec2 pixel, glm::ivec2 windowSize) {
    const Fit fit = FitTo(windowSize);
    const glm::vec2 fromTop = (pixel - fit.topLeft) / fit.scale;
    return {fromTop.x, kHeight - fromTop.y};
}

glm::vec2 Canvas::ToWindow(glm::vec2 canvasPoint, glm::ivec2 windowSize) {
    const Fit fit = FitTo(windowSize);
    return fit.topLeft + glm::vec2(canvasPoint.x, kHeight - canvasPoint.y) * fit.scale;
}

}  // namespace platform
