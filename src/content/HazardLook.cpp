/*
 * Passes each request for a hazard's look on to the art kit's classes and builds no geometry
 * itself. The mesh getters hand their colours and sizes straight through, while the two drawing
 * methods attach the result to the caller's object.
 */
#include "content/HazardLook.hpp"

#include "content/ArtKit.hpp"
#include "content/ArtProps.hpp"
#include "content/ArtSeeThrough.hpp"
#include "content/ArtSite.hpp"
#include "content/ArtStreet.hpp"
#include "content/ArtVehicles.hpp"

namespace content {

// The looks come from the art kit; these names stay so the hazard blocks read as before.
const std::shared_ptr<platform::Material>& HazardLook::Paint() { return ArtKit::Material(); }

// The mesh comes in by value, so a caller that passes its own pointer still holds it after the
// move.
void HazardLook::Draw(platform::GameObject& object, MeshPtr mesh) { ArtKit::Draw(object, std::move(mesh)); }

void HazardLook::DrawGantry(platform::GameObject& object, float height) {
    // The full, far and outline meshes must all be built from the same height, or the gantry would
    // change size as one replaces another.
    ArtKit::Draw(object, ArtSite::Gantry(height), ArtSite::Gantry(height, ArtDetail::kFar),
                 ArtStreet::kFarDistance, ArtSite::Gantry(height, ArtDetail::kOutline));
    object.AddComponent<ArtSeeThrough>().topSlice = 0.8f;  // the beam and its stripes
}

// Body and cab are separate meshes, so a car of one colour needs the same paint passed to both.
HazardLook::MeshPtr HazardLook::CarBody(glm::vec4 paint) { return ArtVehicles::CarBody(paint); }
HazardLook::MeshPtr HazardLook::CarCab(glm::vec4 paint) { return ArtVehicles::CarCab(paint); }
HazardLook::MeshPtr HazardLook::SignBoard(glm::vec4 face) { return ArtProps::SignBoard(face); }
HazardLook::MeshPtr HazardLook::Barrel() { return ArtSite::Barrel(); }
HazardLook::MeshPtr HazardLook::Debris() { return ArtSite::Debris(); }
HazardLook::MeshPtr HazardLook::Hydrant() { return ArtProps::Hydrant(); }
HazardLook::MeshPtr HazardLook::Pipe(float length) { return ArtProps::Pipe(length); }
HazardLook::MeshPtr HazardLook::HammerHead() { return ArtSite::HammerHead(); }
HazardLook::MeshPtr HazardLook::Trunk() { return ArtProps::Trunk(); }
HazardLook::MeshPtr HazardLook::Crown() { return ArtProps::Crown(); }
HazardLook::MeshPtr HazardLook::LightPole() { return ArtProps::LightPole(); }
HazardLook::MeshPtr HazardLook::Fence(float length) { return ArtSite::Fence(length); }
HazardLook::MeshPtr HazardLook::CraneMast() { return ArtSite::CraneMast(); }
HazardLook::MeshPtr HazardLook::CraneJib() { return ArtSite::CraneJib(); }
HazardLook::MeshPtr HazardLook::ShopSign() { return ArtProps::ShopSign(); }
HazardLook::MeshPtr HazardLook::Wall(glm::vec3 size) { return ArtProps::Wall(size); }

}  // namespace content
