#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Mesh.hpp"

namespace content {

// Street furniture that hazards use: the traffic light, signs, the hydrant, the drain pipe, the
// tree that a cutter fells, and house walls. Shapes and anchors as noted per mesh; made once per
// shape and shared.
class ArtProps {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    // A traffic light, its foot at the origin, its lamps (red, amber, green) facing -z, about
    // 4.9 units tall.
    static MeshPtr LightPole();
    // A falling street sign: a 2.4 x 0.15 x 1.4 board, centred, its face (up, +y) in `face`
    // with a white border and arrow.
    static MeshPtr SignBoard(glm::vec4 face);
    // A red fire hydrant standing on the origin, its side nozzle toward +x, 1.05 tall.
    static MeshPtr Hydrant();
    // A drain pipe along local +x from the origin at its height to `length`, where it meets a
    // wall; at the origin an elbow turns its mouth downward.
    static MeshPtr Pipe(float length);
    // The tree a cutter fells: a 0.6 x 10 x 0.6 trunk, centred, with a cut near its foot and two
    // short branches reaching about a unit out.
    static MeshPtr Trunk();
    // Its leafy crown: about 2.6 across and 2.6 high, centred.
    static MeshPtr Crown();
    // A small turning shop sign, 1.6 x 0.8 x 0.12, centred.
    static MeshPtr ShopSign();
    // A plain house face of `size`, centred, windows on both faces across x.
    static MeshPtr Wall(glm::vec3 size);
};

}  // namespace content
