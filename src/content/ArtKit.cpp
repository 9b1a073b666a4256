/*
 * Builds a stretch of street as child objects with mesh renderers: DressStreet lays the road, then
 * the two house rows, then the lamp posts and trees. Place and the short Draw attach a single
 * mesh, while the long Draw also sets a far mesh, a cut-off distance and a shadow outline. The
 * three materials are made at first use and shared, so a change to one shows on whatever is drawn
 * with it.
 */
#include "content/ArtKit.hpp"

#include <algorithm>

#include "content/ArtHouseRows.hpp"
#include "content/ArtStreet.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using platform::GameObject;

constexpr float kGlowDistance = 45;

void AddLampLight(GameObject& lamp);

// True when z lies strictly inside an opening on that side, widened by `margin` at both ends: for
// an opening from 10 to 18 and a margin of 1.5, z = 9 is inside and z = 8.5 is not.
bool InOpening(float z, int side, const std::vector<ArtOpening>& openings, float margin) {
    return std::any_of(openings.begin(), openings.end(), [&](const ArtOpening& o) {
        return o.OnSide(side) && z > o.zStart - margin && z < o.zEnd + margin;
    });
}

GameObject& Child(GameObject& parent, const char* name, glm::vec3 localPosition, float yawDegrees) {
    GameObject& child = parent.scene().CreateObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    if (yawDegrees != 0) child.transform().SetLocalEulerAngles(glm::vec3(0, yawDegrees, 0));
    return child;
}

// Lamps near the block's ends, one per side, and a tree on each side between them.
void AddProps(GameObject& parent, float length, const std::vector<ArtOpening>& openings) {
    struct Prop {
        bool lamp;
        float side;
        float z;
    };
    // With a length of 30 the lamps stand at z 3 and 27 and the trees at 24 and 5.5. A length
    // below 6 would put the tree at +x before the stretch's start.
    const Prop props[] = {{true, 1, 3}, {true, -1, length - 3}, {false, 1, length - 6}, {false, -1, 5.5f}};
    for (const Prop& p : props) {
        // A prop too close to a side street is dropped rather than moved, so a stretch with
        // openings may have fewer than four.
        if (InOpening(p.z, p.side > 0 ? 1 : -1, openings, 1.5f)) continue;
        // Both functions need the same signature, and the calls below must spell out the detail,
        // since default arguments do not carry through a function pointer.
        auto look = p.lamp ? &ArtStreet::LampPost : &ArtStreet::Tree;
        GameObject& prop = Child(parent, p.lamp ? "LampPost" : "StreetTree",
                                 glm::vec3(p.side * (p.lamp ? 6.9f : 9.2f), ArtStreet::kSidewalkTop, p.z),
                                 p.lamp && p.side < 0 ? 180 : 0);
        ArtKit::Draw(prop, look(ArtDetail::kNear), look(ArtDetail::kFar), ArtStreet::kFarDistance,
                     look(ArtDetail::kOutline), ArtStreet::kPropDrawDistance);
        if (p.lamp) AddLampLight(prop);
    }
}

// The lit part and its halo glow, and cast no shadow; the halo only near, where it is more than
// a smudge.
void AddLampLight(GameObject& lamp) {
    auto& light = Child(lamp, "LampLight", glm::vec3(0), 0)
                      .AddComponent<platform::MeshRenderer>(ArtStreet::LampLight(), ArtKit::LampMaterial());
    // The null mesh as last level hides the light at the distance where the post itself goes, so
    // no lit head is left hanging in the air.
    light.SetLods({{ArtStreet::LampLight(ArtDetail::kFar), ArtStreet::kFarDistance},
                   {nullptr, ArtStreet::kPropDrawDistance}});
    light.castShadows = false;
    auto& glow = Child(lamp, "LampGlow", glm::vec3(0), 0)
                     .AddComponent<platform::MeshRenderer>(ArtStreet::LampGlow(), ArtKit::GlowMaterial());
    glow.SetLods({{nullptr, kGlowDistance}});
    glow.castShadows = false;
}

}  // namespace

const std::shared_ptr<platform::Material>& ArtKit::Material() {
    static const auto material = std::make_shared<platform::Material>("street art", glm::vec4(1.0f));
    return material;
}

const std::shared_ptr<platform::Material>& ArtKit::LampMaterial() {
    static const auto material =
        std::make_shared<platform::Material>("lamp light", glm::vec4(1.0f), glm::vec3(0.9f, 0.8f, 0.5f));
    return material;
}

const std::shared_ptr<platform::Material>& ArtKit::GlowMaterial() {
    static const auto material = std::make_shared<platform::Material>(
        "lamp glow", glm::vec4(1.0f, 0.9f, 0.6f, 0.2f), glm::vec3(0.9f, 0.75f, 0.4f));
    return material;
}

void ArtKit::Draw(GameObject& object, MeshPtr mesh) {
    object.AddComponent<platform::MeshRenderer>(std::move(mesh), Material());
}

void ArtKit::Draw(GameObject& object, MeshPtr near, MeshPtr far, float farDistance, MeshPtr outline,
                  float drawDistance) {
    auto& renderer = object.AddComponent<platform::MeshRenderer>(std::move(near), Material());
    std::vector<platform::MeshLod> lods{{std::move(far), farDistance}};
    // At the default of 0 no null level is added and the far mesh stays the last one.
    if (drawDistance > 0) lods.push_back({nullptr, drawDistance});
    renderer.SetLods(std::move(lods));
    renderer.SetShadowMesh(std::move(outline));
}

GameObject& ArtKit::Place(GameObject& parent, const char* name, MeshPtr mesh, glm::vec3 localPosition,
                          float yawDegrees) {
    GameObject& child = Child(parent, name, localPosition, yawDegrees);
    Draw(child, std::move(mesh));
    return child;
}

void ArtKit::DressStreet(GameObject& parent, float length, const std::vector<ArtOpening>& openings) {
    // The road is flat: its kerbs' slivers of shadow are not worth drawing it twice.
    auto& road =
        *Place(parent, "Road", ArtStreet::Road(length), glm::vec3(0)).GetComponent<platform::MeshRenderer>();
    road.castShadows = false;
    // There is no null level here, unlike for the props: the road keeps its far mesh however
    // distant it is.
    road.SetLods({{ArtStreet::Road(length, ArtDetail::kFar), ArtStreet::kFarDistance}});
    GameObject& houses = parent.scene().CreateObject("Houses", &parent);
    // Variants 0 and 1 are only a first look; ArtHouseRows dresses these same two renderers again
    // once it knows where the stretch stands.
    GameObject& left = Place(houses, "Left", ArtBuildings::Row(length, -1, 0, openings), glm::vec3(0));
    GameObject& right = Place(houses, "Right", ArtBuildings::Row(length, 1, 1, openings), glm::vec3(0));
    // Comes after both rows because the component takes their renderers. On a live object its
    // OnCreate runs at once, so `parent` must already be in its place by now.
    houses.AddComponent<ArtHouseRows>(length, openings, left.GetComponent<platform::MeshRenderer>(),
                                      right.GetComponent<platform::MeshRenderer>());
    AddProps(parent, length, openings);
}

}  // namespace content
