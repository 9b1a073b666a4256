/*
 * Assembles simple car meshes out of boxes and cylinders and hands them out as shared, read-only
 * pointers. The three painted shapes go through one cache: a request looks up its part and paint,
 * and only a miss builds the mesh from the body step, the cab step or both. The lamp meshes take
 * no paint, so each is a single static built on first call. They use the body's coordinates, so
 * moving the body's lamps or wheels means moving them too.
 */
#include "content/ArtVehicles.hpp"

#include <map>
#include <tuple>

#include "content/ArtPalette.hpp"
#include "content/ArtShapes.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;
using platform::MeshBuilder;
using P = ArtPalette;
using S = ArtShapes;

// Used just for the whole car. A cab drawn as its own mesh stays centred on its origin, so whoever
// places it must apply this same offset.
const glm::mat4 kCabOnBody = S::At({0, 0.7f, -0.3f});

void AddBody(MeshBuilder& b, vec4 paint) {
    b.AddBox({1.8f, 0.5f, 3.9f}, S::At({0, 0.05f, 0}), paint);
    // Each trim box is slightly wider than the 1.8 body, here by 0.01 a side, so its faces don't
    // coincide with the paint and flicker.
    b.AddBox({1.82f, 0.08f, 3.6f}, S::At({0, 0.12f, 0}), S::Shade(paint, 1.15f));  // shoulder line
    b.AddBox({1.84f, 0.2f, 0.16f}, S::At({0, -0.2f, 1.98f}), P::kDarkMetal);
    b.AddBox({1.84f, 0.2f, 0.16f}, S::At({0, -0.2f, -1.98f}), P::kDarkMetal);
    b.AddBox({1.7f, 0.12f, 3.6f}, S::At({0, -0.26f, 0}), P::kDarkMetal);  // sill
    for (float x : {-0.62f, 0.62f}) {
        b.AddBox({0.36f, 0.14f, 0.05f}, S::At({x, 0.1f, 1.96f}), P::kLampLight);
        b.AddBox({0.34f, 0.12f, 0.05f}, S::At({x, 0.1f, -1.96f}), P::kRed);
    }
    b.AddBox({0.5f, 0.12f, 0.04f}, S::At({0, -0.05f, 1.99f}), P::kSteel);  // grille
    for (float x : {-0.84f, 0.84f}) {
        for (float z : {-1.3f, 1.3f}) {
            // The 90 degree turn lays the axle across the car. Radius 0.36 at height -0.24 puts
            // the tyre's lowest point at -0.6, the road level the beam relies on.
            b.AddCylinder(0.36f, 0.36f, 0.26f, 10, S::At({x, -0.24f, z}, {0, 0, 90}), P::kTyre);
            b.AddCylinder(0.18f, 0.18f, 0.28f, 6, S::At({x, -0.24f, z}, {0, 0, 90}), P::kSteel);
        }
    }
}

void AddCab(MeshBuilder& b, vec4 paint, const glm::mat4& place) {
    b.AddBox({1.5f, 0.42f, 1.86f}, place * S::At({0, -0.06f, 0}), P::kGlassDark);
    b.AddBox({1.6f, 0.14f, 1.9f}, place * S::At({0, 0.23f, -0.02f}), paint);
    for (float x : {-0.74f, 0.74f}) {
        for (float z : {-0.9f, 0.9f}) b.AddBox({0.1f, 0.46f, 0.1f}, place * S::At({x, -0.04f, z}), paint);
        b.AddBox({0.08f, 0.46f, 0.1f}, place * S::At({x, -0.04f, 0.05f}), paint);
    }
    b.AddBox({1.3f, 0.3f, 0.02f}, place * S::At({0, -0.04f, 0.94f}), S::Shade(P::kGlass, 1.1f));
}

enum class Part { body, cab, whole };

ArtVehicles::MeshPtr Make(Part part, vec4 paint) {
    MeshBuilder b(part == Part::cab ? "car cab" : "car");
    if (part != Part::cab) AddBody(b, paint);
    if (part != Part::body) AddCab(b, paint, part == Part::whole ? kCabOnBody : glm::mat4(1.0f));
    return b.Build();
}

ArtVehicles::MeshPtr Cached(Part part, vec4 paint) {
    // Keyed by exact float values, so paints that differ in the last bit get separate meshes.
    // Entries stay for the life of the program.
    static std::map<std::tuple<int, float, float, float, float>, ArtVehicles::MeshPtr> cache;
    const auto key = std::make_tuple(static_cast<int>(part), paint.r, paint.g, paint.b, paint.a);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Make(part, paint)).first;
    return it->second;
}

}  // namespace

ArtVehicles::MeshPtr ArtVehicles::CarBody(vec4 paint) { return Cached(Part::body, paint); }
ArtVehicles::MeshPtr ArtVehicles::CarCab(vec4 paint) { return Cached(Part::cab, paint); }
ArtVehicles::MeshPtr ArtVehicles::Car(vec4 paint) { return Cached(Part::whole, paint); }

ArtVehicles::MeshPtr ArtVehicles::Headlamps() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("headlamps");
        // Larger than the body's own lamps and 0.02 further forward, so the lit boxes enclose
        // them.
        for (float x : {-0.62f, 0.62f})
            b.AddBox({0.42f, 0.2f, 0.08f}, S::At({x, 0.1f, 1.98f}), P::kLampLight);
        return b.Build();
    }();
    return mesh;
}

ArtVehicles::MeshPtr ArtVehicles::HeadlampBeam() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("headlamp beam");
        // Pools of light on the road, wider and fainter as they go: 0.6 under the body's centre.
        for (int i = 0; i < 3; ++i) {
            const float step = static_cast<float>(i);
            // Alpha runs 1, 0.7, 0.4 while the widths run 1.7, 2.3, 2.9. The centres sit 1.2
            // apart, the same as each pool's depth, so the pools meet without overlapping.
            const vec4 light(P::kLampLight.r, P::kLampLight.g, P::kLampLight.b, 1 - 0.3f * step);
            b.AddBox({1.7f + 0.6f * step, 0.02f, 1.2f}, S::At({0, -0.58f, 2.6f + 1.2f * step}), light);
        }
        return b.Build();
    }();
    return mesh;
}

}  // namespace content
