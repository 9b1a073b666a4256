#pragma once
#include <memory>

#include "content/ArtDetail.hpp"
#include "platform/render/Mesh.hpp"

namespace content {

// Meshes of the street itself, in block coordinates: x across (the road from -6 to 6, kerbs,
// sidewalks to +-12), y up with the road surface at 0, z along the street. Made once per shape
// and shared by every copy for the life of the program.
class ArtStreet {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    static constexpr float kRoadHalfWidth = 6;    // the road's edge, where the kerb begins
    static constexpr float kSidewalkTop = 0.15f;  // height of the sidewalks
    static constexpr float kFacadeX = 12;         // where the buildings' fronts stand

    // From here on (units from the camera) the street's props and road are drawn far.
    static constexpr float kFarDistance = 25;
    // Lamps and trees are a pixel or two wide in thick fog from here on, and are not drawn.
    static constexpr float kPropDrawDistance = 85;

    // Asphalt, lane markings, kerbs and both sidewalks from z = 0 to `length`; far, without the
    // paving joints and patches. Flat: it has no outline.
    static MeshPtr Road(float length, ArtDetail detail = ArtDetail::kNear);
    // White zebra stripes across the road, 3 units deep, centred on z = 0.
    static MeshPtr Zebra();
    // A street lamp standing at the origin, its arm reaching toward -x (over the road when the
    // lamp stands on the right-hand sidewalk).
    static MeshPtr LampPost(ArtDetail detail = ArtDetail::kNear);
    // The lamp's light under its head (far: a pane facing down), and a halo around the head;
    // both for glowing materials.
    static MeshPtr LampLight(ArtDetail detail = ArtDetail::kNear);
    static MeshPtr LampGlow();
    // A round-crowned street tree, its foot at the origin, about 4.5 units tall; far and as an
    // outline, a trunk and one cone.
    static MeshPtr Tree(ArtDetail detail = ArtDetail::kNear);
    // The finish: two striped posts at x = +-6.6, a banner over the road at 5 units, a chequered
    // line across the road at z = 0; far and as an outline, coarser stripes and squares.
    static MeshPtr FinishArch(ArtDetail detail = ArtDetail::kNear);
};

}  // namespace content
