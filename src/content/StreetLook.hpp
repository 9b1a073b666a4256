#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "content/ArtBuildings.hpp"
#include "platform/core/GameObject.hpp"

namespace content {

// Shared meshes and materials of the plain street: asphalt with sidewalks, zebra stripes, the
// sliding crate, the finish arch. Made once and shared by every copy.
class StreetLook {
public:
    static constexpr float kBeyond = 48;  // units of street dressed past the finish

    // Road, sidewalks, houses, lamps and trees from the object's z = 0 to z = length; no houses
    // at the openings (side streets that traffic comes out of).
    static void AddRoad(platform::GameObject& parent, float length,
                        const std::vector<ArtOpening>& openings = {});
    // Zebra stripes across the road at local z.
    static void AddZebra(platform::GameObject& parent, float z);
    // A box of this size drawn on the object, centred on it.
    static void AddCrate(platform::GameObject& object, glm::vec3 size);
    // Two posts and a banner over the street at the object's origin, and the street beyond.
    static void AddArch(platform::GameObject& parent);
};

}  // namespace content
