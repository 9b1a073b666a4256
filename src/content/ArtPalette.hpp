/*
 * A table of compile-time colours that mesh code reads by name, so changing an entry recolours the
 * meshes built from it. ArtRgb divides channels of 0 to 255 by 255 without clamping (64 becomes
 * about 0.25) and sets alpha to 1, so every entry is opaque.
 */
#pragma once
#include <glm/glm.hpp>

namespace content {

// The street's colours, in display RGB: warm sunlit walls, cool asphalt, a few saturated
// accents (cars, signs, outfits) so hazards read at a glance against the calm background.
constexpr glm::vec4 ArtRgb(int r, int g, int b) { return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

struct ArtPalette {
    // Street.
    static constexpr glm::vec4 kAsphalt = ArtRgb(64, 68, 78);
    static constexpr glm::vec4 kAsphaltPatch = ArtRgb(68, 72, 82);
    static constexpr glm::vec4 kLaneWhite = ArtRgb(236, 236, 228);
    // Separate from kYellow, so the road markings can change without touching the warning stripes.
    static constexpr glm::vec4 kLaneYellow = ArtRgb(246, 200, 72);
    static constexpr glm::vec4 kKerb = ArtRgb(168, 166, 160);
    static constexpr glm::vec4 kSidewalk = ArtRgb(170, 163, 154);
    // The sidewalk's colour, 24 steps darker in each channel; change the two together to keep the
    // joints equally visible.
    static constexpr glm::vec4 kSidewalkJoint = ArtRgb(146, 139, 130);
    static constexpr glm::vec4 kGrass = ArtRgb(118, 176, 92);
    static constexpr glm::vec4 kSoil = ArtRgb(120, 90, 64);

    // Metal, glass, dark parts.
    static constexpr glm::vec4 kSteel = ArtRgb(128, 136, 146);
    static constexpr glm::vec4 kDarkMetal = ArtRgb(52, 56, 64);
    static constexpr glm::vec4 kGlass = ArtRgb(120, 178, 214);
    static constexpr glm::vec4 kGlassDark = ArtRgb(70, 104, 138);
    static constexpr glm::vec4 kTyre = ArtRgb(30, 30, 34);
    static constexpr glm::vec4 kLampLight = ArtRgb(255, 236, 170);
    // Short of full white, but with little room to lighten: ArtShapes::Shade clamps the first
    // channel from a factor of about 1.04.
    static constexpr glm::vec4 kWhite = ArtRgb(246, 246, 242);
    // Above zero in each channel, so shading can still lighten it; a pure black would stay black
    // under any factor.
    static constexpr glm::vec4 kBlack = ArtRgb(28, 28, 32);

    // Nature.
    static constexpr glm::vec4 kLeaf = ArtRgb(92, 166, 82);
    static constexpr glm::vec4 kLeafDark = ArtRgb(64, 134, 70);
    static constexpr glm::vec4 kBark = ArtRgb(118, 82, 56);

    // Warning colours.
    static constexpr glm::vec4 kRed = ArtRgb(222, 58, 52);
    static constexpr glm::vec4 kOrange = ArtRgb(246, 132, 38);
    static constexpr glm::vec4 kYellow = ArtRgb(250, 204, 48);
    static constexpr glm::vec4 kGreen = ArtRgb(64, 196, 104);
    static constexpr glm::vec4 kBlue = ArtRgb(52, 112, 212);

    // Building walls, sunlit pastels and bricks; roofs and trims.
    static constexpr glm::vec4 kWalls[8] = {
        ArtRgb(236, 196, 150), ArtRgb(214, 120, 96),  ArtRgb(156, 196, 208), ArtRgb(238, 224, 188),
        ArtRgb(176, 150, 200), ArtRgb(200, 214, 150), ArtRgb(186, 110, 84),  ArtRgb(240, 170, 170)};
    static constexpr glm::vec4 kRoof = ArtRgb(96, 90, 96);
    static constexpr glm::vec4 kTrim = ArtRgb(244, 240, 230);
    // Valid indices are 0 to 3; a plain array does not check them.
    static constexpr glm::vec4 kAwnings[4] = {ArtRgb(216, 64, 64), ArtRgb(48, 140, 120), ArtRgb(240, 176, 48),
                                              ArtRgb(64, 96, 176)};
};

}  // namespace content
