#pragma once
#include <memory>

#include "content/ArtDetail.hpp"
#include "platform/render/Mesh.hpp"

namespace content {

// The building site's things: barrels, barriers, fences, scaffold gantries, the crane, the pile
// driver's hammer and the debris that falls. Shapes and anchors as noted per mesh; made once per
// shape and shared.
class ArtSite {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    // An orange-and-white traffic barrel, 1 across, 1.1 high, centred.
    static MeshPtr Barrel();
    // A chunk of broken concrete with bent rebar, about 0.7 across, centred.
    static MeshPtr Debris();
    // The pile driver: a 2.2 x 1.5 x 1.6 steel head, centred, with its guide rod up 4 units.
    static MeshPtr HammerHead();
    // A steel frame over the street: posts at x = +-6.6 and a beam across at `height`; far and
    // as an outline, solid columns for its lattice towers.
    static MeshPtr Gantry(float height, ArtDetail detail = ArtDetail::kNear);
    // A site fence along local z from the origin to `length`: posts and striped boards.
    static MeshPtr Fence(float length);
    // A red-and-white barrier on two A-frame feet, 2 wide along x, its foot at the origin.
    static MeshPtr Barrier();
    // A tower crane's mast, 12 high, foot at the origin.
    static MeshPtr CraneMast();
    // Its jib, turning about its own origin: the long arm along +z, the counterweight behind.
    static MeshPtr CraneJib();
};

}  // namespace content
