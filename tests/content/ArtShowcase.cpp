/*
 * Fills a scene with art kit pieces at fixed spots and points a camera at them for a picture. The
 * shot name picks one of two layouts: the hazard blocks in a row, or a dressed street with people
 * and props. The street layout is built whole for each of its shots and only the camera changes,
 * so moving one piece can affect several pictures. People are held in fixed moments of their
 * clips, which keeps their poses the same however long the scene has run.
 */
#include "content/ArtShowcase.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ArtCharacter.hpp"
#include "content/ArtKit.hpp"
#include "content/ArtPalette.hpp"
#include "content/ArtProps.hpp"
#include "content/ArtSite.hpp"
#include "content/ArtStreet.hpp"
#include "content/ArtVehicles.hpp"
#include "content/HazardBlocks.hpp"
#include "content/PoseClips.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace art_test {

namespace {

using platform::GameObject;
using platform::Scene;

// Turns the object's +z axis towards the target, with +y as up. The eye and the target must
// differ, and the view must not be straight up or down, or no rotation can be derived.
void LookAt(GameObject& object, glm::vec3 eye, glm::vec3 target) {
    object.transform().SetPosition(eye);
    const glm::vec3 forward = glm::normalize(target - eye);
    object.transform().SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
}

void BuildStreet(GameObject& root) {
    // Starts behind the street camera at z = -10, so the road already runs beneath it. The seven
    // lengths add up to 170, which ends the street at z = 150.
    float z = -20;
    for (float length : {28.0f, 20.0f, 24.0f, 26.0f, 22.0f, 30.0f, 20.0f}) {
        GameObject& block = root.scene().CreateObject("block", &root);
        block.transform().SetPosition(glm::vec3(0, 0, z));
        // Only the stretch of 24 has a side street. It starts at z = 28, so its opening from 10 to
        // 16 lies at 38 to 44. Comparing floats with == is exact here, as both sides come from the
        // same literals.
        content::ArtKit::DressStreet(block, length,
                                     length == 24.0f ? std::vector<content::ArtOpening>{{10, 16}}
                                                     : std::vector<content::ArtOpening>{});
        // Puts the crossing halfway along each 20 long stretch; these start at z = 8 and 130, so
        // the crossings lie at 18 and 140.
        if (length == 20.0f)
            content::ArtKit::Place(block, "Zebra", content::ArtStreet::Zebra(), glm::vec3(0, 0, 10));
        z += length;
    }
    content::ArtKit::Place(root, "Finish", content::ArtStreet::FinishArch(), glm::vec3(0, 0, 60));
}

// A character frozen in one moment of a clip, facing `yaw`.
void Pose(GameObject& root, const content::ArtLook& look, glm::vec3 at, float yaw,
          void (*clip)(float, platform::Pose&), float seconds) {
    GameObject& person = root.scene().CreateObject("person", &root);
    person.transform().SetPosition(at);
    person.transform().SetEulerAngles(glm::vec3(0, yaw, 0));
    auto& renderer = person.AddComponent<platform::SkinnedMeshRenderer>(look.mesh, look.material);
    // The hook runs long after this function has returned, so it keeps its own copies of the clip
    // and the time. It takes no account of the scene clock and gives the same pose at each call.
    renderer.SetPoseHook([clip, seconds](platform::Pose& pose) { clip(seconds, pose); });
}

// Figures look along +z, so a yaw of 180 turns them to face the people camera at z = 2.5. The
// other angles vary around that to show the looks from slightly different sides.
void BuildPeople(GameObject& root) {
    using content::ArtCharacter;
    using content::PoseClips;
    Pose(root, ArtCharacter::PasserBy(0), {-2.4f, 0, 9}, 200, PoseClips::Walk, 0.2f);
    Pose(root, ArtCharacter::PasserBy(1), {-1.2f, 0, 10}, 160, PoseClips::Idle, 0.5f);
    Pose(root, ArtCharacter::PasserBy(2), {0, 0, 9.5f}, 180, PoseClips::Wave, 0.7f);
    Pose(root, ArtCharacter::PasserBy(3), {1.2f, 0, 10}, 200, PoseClips::Win, 0.3f);
    Pose(root, ArtCharacter::Fighter(), {2.4f, 0, 9}, 150, PoseClips::Fight, 0.15f);
    Pose(root, ArtCharacter::Cutter(), {-1.6f, 0, 12}, 120, PoseClips::Dig, 0.1f);
    // Uses the same look as the first walker. The pose hook belongs to the renderer, so one can
    // lie while the other walks.
    Pose(root, ArtCharacter::PasserBy(0), {1.5f, 0, 12.5f}, 180, PoseClips::Die, 1.0f);
}

// The angles are in degrees and turn the piece about its mesh's own anchor, so a centred mesh
// spins in place while one anchored at its foot swings from there.
void Thing(GameObject& root, content::ArtKit::MeshPtr mesh, glm::vec3 at, glm::vec3 euler = glm::vec3(0)) {
    GameObject& thing = content::ArtKit::Place(root, "thing", std::move(mesh), at);
    thing.transform().SetEulerAngles(euler);
}

void BuildProps(GameObject& root) {
    using namespace content;
    const glm::vec4 paints[] = {ArtPalette::kRed, ArtPalette::kBlue, ArtPalette::kYellow, ArtPalette::kWhite};
    // The cars stand at x = -3.5, -1.1, 1.3 and 3.7, alternate between z = 16 and 17.5, and turn a
    // quarter further each time to show all sides. The mesh reaches 0.6 below its anchor, hence
    // the height of 0.6.
    for (int i = 0; i < 4; ++i) {
        Thing(root, ArtVehicles::Car(paints[i]),
              {-3.5f + 2.4f * static_cast<float>(i), 0.6f, 16 + 1.5f * static_cast<float>(i % 2)},
              {0, 90.0f * static_cast<float>(i), 0});
    }
    Thing(root, ArtVehicles::Car(ArtPalette::kGreen), {3, 0.6f, 24}, {0, -90, 0});
    Thing(root, ArtProps::LightPole(), {6.8f, 0.15f, 8});
    Thing(root, ArtProps::Hydrant(), {-6.6f, 0.15f, 9});
    Thing(root, ArtProps::SignBoard(ArtPalette::kBlue), {-1.5f, 0.1f, 11}, {0, 20, 0});
    Thing(root, ArtProps::SignBoard(ArtPalette::kRed), {1.5f, 0.75f, 11.5f}, {70, -10, 0});
    Thing(root, ArtSite::Barrel(), {4, 0.55f, 12});
    Thing(root, ArtSite::Barrel(), {4.8f, 0.55f, 13});
    Thing(root, ArtSite::Barrier(), {-4, 0, 12.5f}, {0, 10, 0});
    Thing(root, ArtSite::Debris(), {0.5f, 0.3f, 13});
    Thing(root, ArtSite::Debris(), {-0.4f, 0.3f, 13.6f}, {0, 70, 0});
    Thing(root, ArtSite::Fence(6), {-6.7f, 0.15f, 20});
    Thing(root, ArtSite::Gantry(9.6f), {0, 0, 28});
    // The mesh reaches 0.75 below its anchor and 4.75 above it, so it spans heights 3 to 8.5 at
    // the gantry's z.
    Thing(root, ArtSite::HammerHead(), {0, 3.75f, 28});
    Thing(root, ArtSite::CraneMast(), {-11, 0, 34});
    // Sits at the mast's x and z and at height 12.5, the top of the mast.
    GameObject& jib = content::ArtKit::Place(root, "jib", ArtSite::CraneJib(), {-11, 12.5f, 34});
    jib.transform().SetEulerAngles({0, 60, 0});
    // The trunk is 10 long and centred, so at a tilt of 30 degrees its middle must be 5 * cos(30)
    // = 4.33 up for the lower end to meet the ground.
    Thing(root, ArtProps::Trunk(), {-6.5f, 4.33f, 22}, {0, 0, -30});
    Thing(root, ArtProps::Crown(), {-6.5f - 5.8f * 0.5f, 4.33f + 5.8f * 0.866f, 22});
    Thing(root, ArtProps::Wall({1, 10, 18}), {10.5f, 5, 40});
    Thing(root, ArtProps::Pipe(9.7f), {0.3f, 5.5f, 40});
    Thing(root, ArtProps::ShopSign(), {-8, 3.2f, 30}, {0, 30, 0});
}

// Every hazard block in a row from z = 0, as the level builder lays them; the camera stands
// at the start of the block named by the shot ("block:<name>").
void BuildBlocks(Scene& scene, GameObject& root, const std::string& shot) {
    float z = 0;
    for (const game::Block& block : content::HazardBlocks::List()) {
        // Tested before z moves on, so the camera stands at the start of the named block. A name
        // that matches no block leaves the scene without a camera.
        if (shot == "block:" + block.prefab->name()) {
            GameObject& eye = scene.CreateObject("Camera", &root);
            eye.AddComponent<platform::Camera>();
            LookAt(eye, {6, 7, z + 1}, {-2, 1, z + 12});
        }
        GameObject& made = scene.Instantiate(*block.prefab, glm::vec3(0, 0, z));
        const auto* piece = made.GetComponent<game::PuzzlePiece>();
        // The block itself says where the following one begins, through the world position of its
        // next marker. A block without a piece or marker counts as 24 long: one laid at 48 puts
        // its successor at 72.
        z = piece && piece->next ? piece->next->transform().position().z : z + 24;
    }
}

}  // namespace

void BuildShowcase(Scene& scene, const std::string& shot) {
    GameObject& root = scene.CreateObject("Showcase");
    GameObject& sun = scene.CreateObject("Sun", &root);
    sun.transform().SetEulerAngles(glm::vec3(50, -30, 0));
    sun.AddComponent<platform::DirectionalLight>();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (shot.rfind("block:", 0) == 0) {
        BuildBlocks(scene, root, shot);
        // BuildBlocks adds its own camera, so going on would put a second one and the whole street
        // into the picture.
        return;
    }
    BuildStreet(root);
    BuildPeople(root);
    BuildProps(root);
    GameObject& eye = scene.CreateObject("Camera", &root);
    eye.AddComponent<platform::Camera>();
    // A name that matches none of these leaves the camera where it was created.
    if (shot == "street") LookAt(eye, {0, 7, -10}, {0, 0, 14});
    if (shot == "props") LookAt(eye, {4, 6, 2}, {-1, 1, 16});
    if (shot == "site") LookAt(eye, {6, 8, 14}, {-3, 4, 30});
    if (shot == "people") LookAt(eye, {2, 2.6f, 2.5f}, {0, 1, 10});
}

}  // namespace art_test
