#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The UI font as a signed-distance-field atlas: every glyph baked once, large, so text stays
// crisp when the shader draws it at any size. No GL: the atlas is a one-channel image for the
// canvas renderer to upload. Owns the atlas pixels and glyph metrics.
class Font {
public:
    struct Glyph {
        glm::vec2 uvMin{0}, uvMax{0};  // atlas corners, 0..1 (uv y down, as the atlas rows)
        glm::vec2 offset{0};           // quad's top-left from the pen, in baked pixels (y down)
        glm::vec2 size{0};             // quad size, baked pixels
        float advance = 0;             // pen move, baked pixels
    };
    // One glyph placed for drawing, in the caller's units.
    struct Quad {
        glm::vec2 min, max;  // y up: min is the bottom-left
        glm::vec2 uvMin, uvMax;
    };

    // Bakes the embedded UI font (ASCII and Latin-1). Throws std::runtime_error when the font
    // data cannot be read.
    Font();
    // The one baked copy for the process (baking takes a fifth of a second); never freed.
    static const Font& Shared();

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // Distance-field spread: how many atlas texels make the full 0..1 range.
    float spread() const { return kPadding; }
    float bakedSize() const { return kBakedSize; }

    // Width of one line at this font size (the height of a line, in the caller's units).
    float Measure(std::string_view utf8, float fontSize) const;
    // Quads for one line whose baseline starts at `pen` (y up); appended to `out`.
    void Layout(std::string_view utf8, float fontSize, glm::vec2 pen, std::vector<Quad>& out) const;
    // Ascent and descent (below the baseline: negative) at this size.
    float ascent(float fontSize) const { return ascent_ * fontSize / kBakedSize; }
    float descent(float fontSize) const { return descent_ * fontSize / kBakedSize; }

    // Decodes one UTF-8 code point at `i`, moving past it; malformed bytes read as '?'.
    static std::uint32_t NextCodepoint(std::string_view s, std::size_t& i);

private:
    static constexpr float kBakedSize = 64;  // pixel height of a line in the atlas
    static constexpr int kPadding = 8;       // texels of distance field around each glyph

    const Glyph& Find(std::uint32_t codepoint) const;

    int atlasWidth_ = 1024;
    int atlasHeight_ = 0;
    std::vector<std::uint8_t> atlas_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::vector<float> kerning_;  // unused pairs are 0; indexed by (a - 32) * 224 + (b - 32)
    float ascent_ = 0, descent_ = 0;
};

}  // namespace platform
