#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Mesh.hpp"

namespace content {

// Cars, pointing along their local +z, in any paint. One mesh per paint, made on first use and
// shared.
class ArtVehicles {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    // The lower body with wheels, bumpers and lights: 1.8 x 0.8 x 4, centred; the wheels
    // reach 0.6 below the centre.
    static MeshPtr CarBody(glm::vec4 paint);
    // The cabin with its windows: 1.6 x 0.6 x 2, centred; it sits at (0, 0.7, -0.3) on the body.
    static MeshPtr CarCab(glm::vec4 paint);
    // Body and cabin in one mesh, centred like CarBody.
    static MeshPtr Car(glm::vec4 paint);
    // Lit headlamps over a car body's own, for a glowing material: two lamps, and the light they
    // throw on the road ahead (another mesh, for a see-through one). Placed like CarBody.
    static MeshPtr Headlamps();
    static MeshPtr HeadlampBeam();
};

}  // namespace content
