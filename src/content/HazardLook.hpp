#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace content {

// The look of the hazards and their blocks, from the art kit (people come from ArtCharacter):
// low-poly meshes with vertex colours, all drawn with one shared material so a street of them
// batches into few draws. Made once, shared by every copy for the life of the program. Vehicle
// meshes point along their local +z.
class HazardLook {
public:
    using MeshPtr = std::shared_ptr<const platform::Mesh>;

    static MeshPtr CarBody(glm::vec4 paint);   // 1.8 x 0.8 x 4, centred
    static MeshPtr CarCab(glm::vec4 paint);    // 1.6 x 0.6 x 2, centred
    static MeshPtr Barrel();                   // 1 across, 1.1 high, centred
    static MeshPtr SignBoard(glm::vec4 face);  // 2.4 x 0.3 x 1.4, centred
    static MeshPtr Debris();                   // a 0.7 chunk of concrete, centred
    static MeshPtr Hydrant();                  // base on the ground
    static MeshPtr Pipe(float length);         // along local +x from the origin, at its height
    static MeshPtr HammerHead();               // 2.2 x 1.5 x 1.6 head, handle up, centred on the head
    static MeshPtr Trunk();                    // 0.6 x 10 x 0.6, centred
    static MeshPtr Crown();                    // 2.2 across, 2.6 high, centred
    static MeshPtr LightPole();                // a traffic light, base at the origin, lamps to -x
    static MeshPtr Fence(float length);        // along local z from the origin
    static MeshPtr CraneMast();                // base at the origin
    static MeshPtr CraneJib();                 // about its own origin, long arm along +z
    static MeshPtr ShopSign();                 // a small turning sign, centred
    static MeshPtr Wall(glm::vec3 size);       // a plain building face, centred

    static const std::shared_ptr<platform::Material>& Paint();

    // A renderer of `mesh` with the shared material on `object`.
    static void Draw(platform::GameObject& object, MeshPtr mesh);
    // A renderer of the gantry of that height, with its far and outline details.
    static void DrawGantry(platform::GameObject& object, float height);
};

}  // namespace content
