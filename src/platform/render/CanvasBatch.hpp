#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/render/Font.hpp"
#include "platform/widgets/CanvasRect.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetTree.hpp"

namespace platform {

class Scene;

// The widgets of a scene turned into coloured and textured rectangles on the canvas, in draw
// order, ready for one draw call. No GL. Owns its vertex list (kept between frames).
class CanvasBatch {
public:
    struct Vertex {
        glm::vec2 position;  // canvas units, y up
        glm::vec2 uv;        // atlas coordinates for text; offset from the centre for shapes
        glm::vec4 colour;
        glm::vec4 shape;  // x: 0 rectangle / 1 text / 2 wheel, yz: half size, w: corner radius or teeth
    };

    explicit CanvasBatch(const Font& font) : font_(font) {}

    // The widgets in draw order, and the focus ring (WidgetFocus) over them when it is shown.
    void Collect(Scene& scene);
    const std::vector<Vertex>& vertices() const { return vertices_; }

    void AddRect(const CanvasRect& rect, glm::vec4 colour, float radius = 0);
    void AddWheel(const CanvasRect& rect, glm::vec4 colour, int teeth);
    void AddText(const CanvasRect& rect, std::string_view text, float fontSize, glm::vec4 colour,
                 TextAlignment alignment);
    // The height a label's lines are drawn at: its font size, or less when its widest line would
    // spill out of a box `width` wide (canvas units).
    static float FittedSize(const Font& font, float width, std::string_view text, float fontSize);

private:
    // A band `width` wide round the outside of `inner`.
    void AddFrame(const CanvasRect& inner, float width, glm::vec4 colour);
    void AddFocusRing(const CanvasRect& button);
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour,
                 glm::vec4 shape);

    const Font& font_;
    std::vector<Vertex> vertices_;
    WidgetTree tree_;
    std::vector<std::string_view> lines_;
    std::vector<Font::Quad> quads_;
};

}  // namespace platform
