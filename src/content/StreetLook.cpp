/*
 * Attaches the plain street's visuals to objects the caller owns: road, zebra and arch go through
 * ArtKit, while a crate gets its renderer directly. The calls are independent, and the crate
 * material is the only state kept here.
 */
#include "content/StreetLook.hpp"

#include <memory>

#include "content/ArtKit.hpp"
#include "content/ArtStreet.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

using platform::GameObject;

void StreetLook::AddRoad(GameObject& parent, float length, const std::vector<ArtOpening>& openings) {
    ArtKit::DressStreet(parent, length, openings);
}

void StreetLook::AddZebra(GameObject& parent, float z) {
    ArtKit::Place(parent, "zebra", ArtStreet::Zebra(), glm::vec3(0, 0, z));
}

void StreetLook::AddCrate(GameObject& object, glm::vec3 size) {
    // Built on the first call and shared by all later crates; the mesh below is requested per call
    // because it depends on size.
    static const auto material =
        std::make_shared<platform::Material>("crate", glm::vec4(0.85f, 0.35f, 0.12f, 1));
    object.AddComponent<platform::MeshRenderer>(platform::MeshBuilder::Box(size), material);
}

// The arch over the line, and the street going on past it so the view ahead is never empty.
void StreetLook::AddArch(GameObject& parent) {
    ArtKit::Draw(parent.scene().CreateObject("arch", &parent), ArtStreet::FinishArch(),
                 ArtStreet::FinishArch(ArtDetail::kFar), ArtStreet::kFarDistance,
                 ArtStreet::FinishArch(ArtDetail::kOutline));
    // A separate child from the arch, dressed for kBeyond = 48 units with no openings given.
    ArtKit::DressStreet(parent.scene().CreateObject("beyond", &parent), kBeyond);
}

}  // namespace content
