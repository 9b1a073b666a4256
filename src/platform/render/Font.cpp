/*
 * Bakes the embedded font into one distance-field image and turns strings into measured widths or
 * placed quads. The constructor does the baking in two passes: the first renders and packs the
 * glyphs, and the second copies pixels and sets atlas coordinates, once the atlas height is known.
 * Measure and Layout then walk a string through NextCodepoint, look glyphs up with Find and scale
 * baked pixels by fontSize / kBakedSize. After construction the glyph, kerning and atlas data are
 * only read.
 */
#include "platform/render/Font.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <stdexcept>

#include "platform/render/EmbeddedFont.hpp"

namespace platform {
namespace {

// kRange is 224, the side of the square kerning table, and subtracting kFirst turns a code point
// into its row or column.
constexpr std::uint32_t kFirst = 32, kLast = 255, kRange = kLast - kFirst + 1;

// Leaves out 127 to 159, which are control codes with nothing to draw.
bool Baked(std::uint32_t c) { return c >= kFirst && c <= kLast && (c < 127 || c >= 160); }

}  // namespace

// Needs i < s.size(). The lead byte is consumed before anything is checked, so a loop over
// malformed text still moves forward and ends.
std::uint32_t Font::NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i++);
    if (lead < 0x80) return lead;
    // Continuation bytes to follow the lead; -1 marks a stray continuation byte. A sequence cut
    // off by the end of the string gives one '?' for its lead.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return '?';
    // The mask keeps the lead's payload bits. For C3 A9, extra is 1 and the mask 0x1F, leaving 3;
    // then (3 << 6) | 0x29 = 233, which is é.
    std::uint32_t c = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        const std::uint8_t next = byte(i);
        // The offending byte is not consumed, so the next call reads it as a lead of its own.
        if ((next & 0xC0) != 0x80) return '?';
        c = (c << 6) | (next & 0x3F);
        ++i;
    }
    return c;
}

Font::Font() {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, kEmbeddedFont, stbtt_GetFontOffsetForIndex(kEmbeddedFont, 0)))
        throw std::runtime_error("the embedded UI font cannot be read");
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;

    // Shelf packing: glyphs left to right in rows as tall as the row's tallest glyph.
    struct Bitmap {
        std::uint32_t codepoint;
        unsigned char* pixels;
        int w, h, x0, y0;
    };
    std::vector<Bitmap> bitmaps;
    for (std::uint32_t c = kFirst; c <= kLast; ++c) {
        if (!Baked(c)) continue;
        Bitmap b{c, nullptr, 0, 0, 0, 0};
        // The outline sits at 128 and the value changes by 128 / 8 = 16 per texel, so it reaches 0
        // at the padding's outer edge, 8 texels outside.
        b.pixels = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(c), kPadding, 128, 128.0f / kPadding,
                                         &b.w, &b.h, &b.x0, &b.y0);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
        Glyph g;
        g.advance = static_cast<float>(advance) * scale;
        glyphs_[c] = g;
        bitmaps.push_back(b);
    }
    int x = 0, y = 0, rowHeight = 0;
    std::vector<glm::ivec2> placed(bitmaps.size());
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        if (x + bitmaps[i].w > atlasWidth_) {
            x = 0;
            // The spare texel between rows, like the one between glyphs, keeps linear filtering
            // from picking up a neighbour.
            y += rowHeight + 1;
            rowHeight = 0;
        }
        placed[i] = {x, y};
        x += bitmaps[i].w + 1;
        rowHeight = std::max(rowHeight, bitmaps[i].h);
    }
    atlasHeight_ = y + rowHeight + 1;
    atlas_.assign(static_cast<std::size_t>(atlasWidth_) * static_cast<std::size_t>(atlasHeight_), 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        Glyph& g = glyphs_[b.codepoint];
        for (int row = 0; row < b.h; ++row) {
            std::copy_n(b.pixels + row * b.w, b.w,
                        atlas_.begin() + (placed[i].y + row) * atlasWidth_ + placed[i].x);
        }
        const glm::vec2 atlasSize(atlasWidth_, atlasHeight_);
        g.uvMin = glm::vec2(placed[i]) / atlasSize;
        g.uvMax = glm::vec2(placed[i] + glm::ivec2(b.w, b.h)) / atlasSize;
        g.offset = glm::vec2(b.x0, b.y0);
        g.size = glm::vec2(b.w, b.h);
        if (b.pixels) stbtt_FreeSDF(b.pixels, nullptr);
    }
    // Only pairs within 32 to 126 are filled; pairs with a Latin-1 character stay 0. 'A' then 'V'
    // is at 33 * 224 + 54 = 7446.
    kerning_.assign(kRange * kRange, 0.0f);
    for (std::uint32_t a = kFirst; a < 127; ++a) {
        for (std::uint32_t b = kFirst; b < 127; ++b) {
            const int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            kerning_[(a - kFirst) * kRange + (b - kFirst)] = static_cast<float>(k) * scale;
        }
    }
}

const Font& Font::Shared() {
    static const Font* font = new Font();
    return *font;
}

// '?' is itself baked, so the lookup finds an entry for whatever code point comes in.
const Font::Glyph& Font::Find(std::uint32_t codepoint) const {
    auto it = glyphs_.find(Baked(codepoint) ? codepoint : '?');
    return it->second;
}

float Font::Measure(std::string_view utf8, float fontSize) const {
    const float scale = fontSize / kBakedSize;
    float width = 0;
    // 0 is not a baked code point, so the first glyph gets no kerning.
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t c = NextCodepoint(utf8, i);
        if (Baked(previous) && Baked(c)) width += kerning_[(previous - kFirst) * kRange + (c - kFirst)];
        width += Find(c).advance;
        previous = Baked(c) ? c : '?';
    }
    return width * scale;
}

void Font::Layout(std::string_view utf8, float fontSize, glm::vec2 pen, std::vector<Quad>& out) const {
    const float scale = fontSize / kBakedSize;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t c = NextCodepoint(utf8, i);
        if (!Baked(c)) c = '?';
        if (Baked(previous)) pen.x += kerning_[(previous - kFirst) * kRange + (c - kFirst)] * scale;
        const Glyph& g = Find(c);
        // Blank glyphs such as the space have no bitmap: they move the pen but add no quad.
        if (g.size.x > 0) {
            // Baked offsets run y down from the baseline; the canvas runs y up.
            const glm::vec2 topLeft(pen.x + g.offset.x * scale, pen.y - g.offset.y * scale);
            out.push_back({{topLeft.x, topLeft.y - g.size.y * scale},
                           {topLeft.x + g.size.x * scale, topLeft.y},
                           {g.uvMin.x, g.uvMax.y},
                           {g.uvMax.x, g.uvMin.y}});
        }
        pen.x += g.advance * scale;
        previous = c;
    }
}

}  // namespace platform
