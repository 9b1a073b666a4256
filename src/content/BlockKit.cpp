/*
 * Assembles the common parts of a block out of child objects and components. Child is the base
 * step: the road's end point, the zones and the hazard volumes are all made through it, while
 * SolidHazard and GlidingBody add to an object the caller already has.
 */
#include "content/BlockKit.hpp"

#include "content/StreetLook.hpp"
#include "hazards/Trigger.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace content {

using platform::GameObject;

// Call once per root, as each call adds another road, `next` child and PuzzlePiece. A length of 24
// puts `next` at local (0, 0, 24).
void BlockKit::LayRoad(GameObject& root, float length, const std::vector<ArtOpening>& openings) {
    StreetLook::AddRoad(root, length, openings);
    GameObject& next = Child(root, "next", glm::vec3(0, 0, length));
    root.AddComponent<game::PuzzlePiece>().next = next;
}

GameObject& BlockKit::Child(GameObject& parent, const std::string& name, glm::vec3 localPosition,
                            float yawDegrees) {
    GameObject& child = parent.scene().CreateObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    if (yawDegrees != 0) child.transform().SetLocalEulerAngles(glm::vec3(0, yawDegrees, 0));
    return child;
}

game::Trigger& BlockKit::Zone(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size) {
    GameObject& zone = Child(parent, name, center);
    zone.AddComponent<platform::BoxCollider>(size).SetTrigger(true);
    return zone.AddComponent<game::Trigger>();
}

// Unlike Zone, it gets no Trigger component: the tag alone marks it as deadly.
GameObject& BlockKit::HazardVolume(GameObject& parent, const std::string& name, glm::vec3 center,
                                   glm::vec3 size) {
    GameObject& volume = Child(parent, name, center);
    volume.SetTag("enemy");
    volume.AddComponent<platform::BoxCollider>(size).SetTrigger(true);
    return volume;
}

// Here `center` shifts the collider within the object, where Zone and HazardVolume move a new
// child instead.
void BlockKit::SolidHazard(GameObject& object, glm::vec3 size, glm::vec3 center) {
    object.SetTag("enemy");
    object.AddComponent<platform::BoxCollider>(size, center);
}

platform::Rigidbody& BlockKit::GlidingBody(GameObject& object) {
    auto& body = object.AddComponent<platform::Rigidbody>();
    body.SetUseGravity(false);
    // Movement along x and z stays free.
    body.SetConstraints(platform::RigidbodyConstraints::FreezePositionY |
                        platform::RigidbodyConstraints::FreezeRotation);
    return body;
}

}  // namespace content
