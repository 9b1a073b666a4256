#pragma once
#include <memory>
#include <vector>

#include "platform/render/Mesh.hpp"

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
// windows, shop fronts with awnings and roof clutter, merged into one mesh per row. Rows are
// made once per (length, side, variant, openings) and shared.
class ArtBuildings {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;
    static constexpr int kVariants = 4;

    // Houses from z = 0 to `length` on the side of x with the sign of `side` (-1 or +1), their
    // fronts facing the road at |x| = ArtStreet::kFacadeX; an opening on that side gets a paved
    // side street.
    static MeshPtr Row(float length, int side, int variant, const std::vector<ArtOpening>& openings = {});
};

}  // namespace content
