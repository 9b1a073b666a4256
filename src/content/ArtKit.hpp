#pragma once
#include <memory>
#include <vector>

#include "content/ArtBuildings.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace content {

// The entry point of the street's look. Every kit mesh carries its colours in its vertices and is
// drawn with the one shared material, so equal meshes batch into one instanced draw whatever
// object shows them. Meshes and the material live for the whole program.
class ArtKit {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    // White, no emission: the vertex colours alone.
    static const std::shared_ptr<platform::Material>& Material();
    // Glowing: a lamp's light, and the see-through halo around its head.
    static const std::shared_ptr<platform::Material>& LampMaterial();
    static const std::shared_ptr<platform::Material>& GlowMaterial();
    // Adds a MeshRenderer of `mesh` with the shared material to `object`.
    static void Draw(platform::GameObject& object, MeshPtr mesh);
    // Adds a MeshRenderer of a look in its details: near, `far` from `farDistance` on, and the
    // outline for the shadow map; a `drawDistance` above 0 hides it from there on.
    static void Draw(platform::GameObject& object, MeshPtr near, MeshPtr far, float farDistance,
                     MeshPtr outline, float drawDistance = 0);
    // A child of `parent` at a local position and yaw (degrees), drawing `mesh`.
    static platform::GameObject& Place(platform::GameObject& parent, const char* name, MeshPtr mesh,
                                       glm::vec3 localPosition, float yawDegrees = 0);

    // A whole stretch of street under `parent` from its z = 0 to `length`: road, markings, kerbs,
    // sidewalks, houses on both sides (side streets at the openings), lamp posts and trees.
    // Three meshes for the stretch plus the shared props. The houses are chosen once the
    // stretch stands in its place (see ArtHouseRows), so a level always looks the same.
    static void DressStreet(platform::GameObject& parent, float length,
                            const std::vector<ArtOpening>& openings = {});
};

}  // namespace content
