#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/ArtBuildings.hpp"
#include "platform/core/GameObject.hpp"

namespace game {
class Trigger;
}

namespace platform {
class Rigidbody;
}

namespace content {

// Building steps shared by the hazard blocks. Block coordinates: x across the street (the road
// from -6 to 6), y up, z along the street from the block's start at 0 to its length.
class BlockKit {
public:
    // The street from z = 0 to `length` (no houses at the openings) and the PuzzlePiece whose
    // next point sits at its far end.
    static void LayRoad(platform::GameObject& root, float length,
                        const std::vector<ArtOpening>& openings = {});
    static platform::GameObject& Child(platform::GameObject& parent, const std::string& name,
                                       glm::vec3 localPosition = glm::vec3(0), float yawDegrees = 0);
    // A zone: a trigger box with a Trigger, centred at `center`.
    static game::Trigger& Zone(platform::GameObject& parent, const std::string& name, glm::vec3 center,
                               glm::vec3 size);
    // A trigger box tagged "enemy" on its own object: a volume that ends a run on contact.
    static platform::GameObject& HazardVolume(platform::GameObject& parent, const std::string& name,
                                              glm::vec3 center, glm::vec3 size);
    // A solid box collider tagged "enemy" on the object.
    static void SolidHazard(platform::GameObject& object, glm::vec3 size, glm::vec3 center = glm::vec3(0));
    // A body that moves only by velocity: no gravity, no turning, held at its height.
    static platform::Rigidbody& GlidingBody(platform::GameObject& object);
};

}  // namespace content
