/*
 * Rebuilds a flat list of triangles for a scene's widgets. Collect clears the vertices, walks the
 * rects in the tree's order and appends each one's image, slider and text in turn, with the focus
 * ring last. Shapes and glyphs all end in AddQuad, whose shape vector starts with a mode (0
 * rounded rectangle, 1 glyph, 2 toothed wheel) followed by that mode's parameters. Canvas y grows
 * upwards.
 */
#include "platform/render/CanvasBatch.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Font.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/WidgetFocus.hpp"
#include "platform/widgets/WidgetTree.hpp"

namespace platform {
namespace {

constexpr float kPressedShrink = 0.04f;  // a held button sinks by this share of its size
constexpr float kPressedDarken = 0.78f;

// Half the share comes off each side, so the centre stays: 100 by 50 at 0.04 loses 2 and 1 a side
// and becomes 96 by 48.
CanvasRect Shrunk(const CanvasRect& r, float share) {
    const glm::vec2 inset = r.size() * share * 0.5f;
    return {r.min + inset, r.max - inset};
}

// The focus ring: a bright band between two dark lines, so it reads on any button and any street.
constexpr glm::vec4 kRingColour{1.0f, 0.85f, 0.1f, 1}, kRingEdge{0.05f, 0.05f, 0.08f, 1};
constexpr float kRingLine = 4, kRingBand = 12;  // canvas units

CanvasRect Grown(const CanvasRect& r, float by) { return {r.min - glm::vec2(by), r.max + glm::vec2(by)}; }

// 30% of the shorter side, at most 28: a 200 by 60 button gets 18, a 200 by 100 one gets 28
// instead of 30.
float ButtonRadius(const CanvasRect& r) { return std::min(28.0f, 0.3f * std::min(r.size().x, r.size().y)); }

}  // namespace

void CanvasBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour,
                          glm::vec4 shape) {
    // Two triangles share the diagonal a-c. Colour and shape are equal at all corners, so they
    // stay constant over the quad while uv varies.
    const Vertex a{min, uvMin, colour, shape};
    const Vertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, colour, shape};
    const Vertex c{max, uvMax, colour, shape};
    const Vertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, colour, shape};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void CanvasBatch::AddRect(const CanvasRect& rect, glm::vec4 colour, float radius) {
    if (colour.a <= 0) return;
    const glm::vec2 half = rect.size() * 0.5f;
    // The uv runs from -half to half, so at each point it is the offset from the centre in canvas
    // units. The radius is capped at half the shorter side: 28 on a 100 by 20 rect becomes 10.
    AddQuad(rect.min, rect.max, -half, half, colour, glm::vec4(0, half, std::min({radius, half.x, half.y})));
}

void CanvasBatch::AddWheel(const CanvasRect& rect, glm::vec4 colour, int teeth) {
    if (colour.a <= 0 || teeth <= 0) return;
    const glm::vec2 half = rect.size() * 0.5f;
    // Laid out as in AddRect, but the last slot carries the tooth count instead of a radius.
    AddQuad(rect.min, rect.max, -half, half, colour, glm::vec4(2, half, static_cast<float>(teeth)));
}

float CanvasBatch::FittedSize(const Font& font, float width, std::string_view text, float fontSize) {
    // A label too long for its box is drawn smaller rather than spilling over its neighbours.
    float widest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        // On the last line find gives npos, which is cut to the text's length; start then passes
        // the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, font.Measure(text.substr(start, end - start), fontSize));
        start = end + 1;
    }
    // Scales by the widest line: 300 units wide at size 30 in a box of 200 gives 20. Height is not
    // considered, so many lines can still overrun the box.
    return widest > width && widest > 0 ? fontSize * width / widest : fontSize;
}

void CanvasBatch::AddText(const CanvasRect& rect, std::string_view text, float fontSize, glm::vec4 colour,
                          TextAlignment alignment) {
    if (text.empty() || fontSize <= 0 || colour.a <= 0) return;
    lines_.clear();
    // A trailing newline adds an empty last line, which counts in the centring below and lifts the
    // visible text by half a line.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines_.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float size = FittedSize(font_, rect.size().x, text, fontSize);
    const float lineHeight = size;
    // The block is centred on the rect: two lines at size 20 around y = 100 start at 120, and each
    // baseline lies one ascent below its line's top.
    const float top = rect.center().y + lineHeight * static_cast<float>(lines_.size()) * 0.5f;
    std::vector<Font::Quad>& quads = quads_;
    // Brightness weighted by channel: yellow (0.89) counts as light, pure green (0.59) does not.
    const bool light = colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f > 0.6f;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const float width = font_.Measure(lines_[i], size);
        float x = rect.center().x - width * 0.5f;
        if (alignment == TextAlignment::Left) x = rect.min.x;
        if (alignment == TextAlignment::Right) x = rect.max.x - width;
        const float baseline = top - lineHeight * static_cast<float>(i) - font_.ascent(size);
        quads.clear();
        font_.Layout(lines_[i], size, {x, baseline}, quads);
        // Light text gets a soft drop shadow so it reads over a bright street as well.
        if (light) {
            // The offset grows with the text: at size 40 it is 1.4 to the right and 2 down. A
            // line's shadows all go in before its letters, so none falls over a neighbouring
            // letter.
            const glm::vec2 drop(size * 0.035f, -size * 0.05f);
            for (const Font::Quad& q : quads) {
                AddQuad(q.min + drop, q.max + drop, q.uvMin, q.uvMax, {0, 0, 0, 0.35f * colour.a},
                        {1, size / font_.bakedSize(), 0, 0});
            }
        }
        for (const Font::Quad& q : quads) {
            // The second slot is the drawn size relative to the size the font was baked at.
            AddQuad(q.min, q.max, q.uvMin, q.uvMax, colour, {1, size / font_.bakedSize(), 0, 0});
        }
    }
}

// The band lies wholly outside `inner`. The strips below and above take the corners and the side
// strips only the inner height, so no two overlap and a translucent colour would not double up.
void CanvasBatch::AddFrame(const CanvasRect& inner, float width, glm::vec4 colour) {
    const CanvasRect outer = Grown(inner, width);
    AddRect({outer.min, {outer.max.x, inner.min.y}}, colour);  // below
    AddRect({{outer.min.x, inner.max.y}, outer.max}, colour);  // above
    AddRect({{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, colour);
    AddRect({{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}, colour);
}

// Each frame starts where the last one ended, at 0, 4 and 16 units out, so the ring reaches 20
// units beyond the button.
void CanvasBatch::AddFocusRing(const CanvasRect& button) {
    AddFrame(button, kRingLine, kRingEdge);
    AddFrame(Grown(button, kRingLine), kRingBand, kRingColour);
    AddFrame(Grown(button, kRingLine + kRingBand), kRingLine, kRingEdge);
}

void CanvasBatch::Collect(Scene& scene) {
    vertices_.clear();
    for (RectTransform* rt : tree_.Collect(scene)) {
        const GameObject& object = rt->gameObject();
        CanvasRect rect = rt->rect();
        const Button* button = object.GetComponent<Button>();
        // A disabled or inactive button is drawn as not held, whatever pressed() says.
        const bool pressed = button && button->isActiveAndEnabled() && button->pressed();
        // Done before anything is added, so image, slider and text all sink together.
        if (pressed) rect = Shrunk(rect, kPressedShrink);
        if (const Image* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
            glm::vec4 colour = image->color;
            // Only the colour darkens; alpha is kept.
            if (pressed) colour = glm::vec4(glm::vec3(colour) * kPressedDarken, colour.a);
            // Teeth win over corners. An object with a Button, even a disabled one, takes its
            // radius from ButtonRadius, not from the image's cornerRadius.
            if (image->teeth > 0)
                AddWheel(rect, colour, image->teeth);
            else
                AddRect(rect, colour, button ? ButtonRadius(rect) : image->cornerRadius);
        }
        if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
            const float radius = rect.size().y * 0.5f;
            AddRect(rect, slider->backgroundColor, radius);
            const float fill = slider->normalizedValue();
            if (fill > 0) {
                // On a 200 by 20 slider, 0.05 fills 10 units, which is then raised to 20: a full
                // circle at this radius.
                CanvasRect filled{rect.min, {rect.min.x + rect.size().x * fill, rect.max.y}};
                // A rounded fill narrower than its height would be a sliver; show at least a dot.
                filled.max.x = std::max(filled.max.x, rect.min.x + rect.size().y);
                AddRect(filled, slider->fillColor, radius);
            }
        }
        if (const Text* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled()) {
            AddText(rect, text->text, text->fontSize, text->color, text->alignment);
        }
    }
    // Over everything: the focused button is in the top layer, and nothing of its own may hide
    // where the keys are.
    if (auto* focus = scene.GetSystem<WidgetFocus>(); focus && focus->shown()) {
        if (const Button* button = focus->focused()) {
            // Uses the rect before any shrinking, so the ring stays still while a held button
            // sinks inside it.
            if (const auto* rt = button->gameObject().GetComponent<RectTransform>()) AddFocusRing(rt->rect());
        }
    }
}

}  // namespace platform
