#pragma once
#include <memory>
#include <vector>

#include "content/ArtDetail.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {
class MeshRenderer;
}

namespace content {

// A stretch along the street where no building stands: a side street or an alley that
// traffic and passers-by come out of, or room for a site. Block coordinates, from zStart to
// zEnd, on one side (-1 at -x, +1 at +x) or both (0).
struct ArtOpening {
    float zStart = 0;
    float zEnd = 0;
    int side = 0;

    bool OnSide(int s) const { return side == 0 || (side < 0) == (s < 0); }
};

// Rows of town houses along one side of the street: varied widths, heights, wall colours,
// windows, shop fronts with awnings and roof clutter, merged into one mesh per row. Each row comes
// in three details: near; far, without the small parts and roof clutter; and the outline for the
// shadow map, a block a house. Rows are made once per (length, side, variant, openings, detail)
// and shared.
class ArtBuildings {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;
    static constexpr int kVariants = 4;
    // From these distances on (units between the camera and the row's bounds) a row is drawn
    // far, and then as its outline.
    static constexpr float kFarDistance = 20.0f;
    static constexpr float kOutlineDistance = 80.0f;

    // Houses from z = 0 to `length` on the side of x with the sign of `side` (-1 or +1), their
    // fronts facing the road at |x| = ArtStreet::kFacadeX; an opening on that side gets a paved
    // side street.
    static MeshPtr Row(float length, int side, int variant, const std::vector<ArtOpening>& openings = {},
                       ArtDetail detail = ArtDetail::kNear);
    // Dresses a renderer with the row in its three details.
    static void Dress(platform::MeshRenderer& renderer, float length, int side, int variant,
                      const std::vector<ArtOpening>& openings);
};

}  // namespace content
