#include "content/MainScene.hpp"

#include <glm/gtc/quaternion.hpp>

#include "ads/ADManager.hpp"
#include "content/ArtCameraFollow.hpp"
#include "content/ArtKit.hpp"
#include "content/Blocks.hpp"
#include "content/Catalogue.hpp"
#include "content/Finish.hpp"
#include "content/HazardBlocks.hpp"
#include "content/PlayerRig.hpp"
#include "content/Screens.hpp"
#include "flow/GameManager.hpp"
#include "flow/GameSounds.hpp"
#include "level/MapCreator.hpp"
#include "level/ObjPooler.hpp"
#include "messaging/NotController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "player/PlayerController.hpp"

namespace content {

namespace {

using platform::GameObject;

constexpr float kStreetStart = 8;  // z where the builder lays the first block (and level 1's finish)

// Solid ground under the whole street and its sidewalks, from behind the spawn point to well past
// the longest street.
void BuildGround(GameObject& root) {
    GameObject& ground = root.scene().CreateObject("Ground", &root);
    ground.transform().SetPosition(glm::vec3(0, -0.5f, 480));
    ground.AddComponent<platform::BoxCollider>(glm::vec3(40, 1, 1000));
}

// The street behind the spawn point and up to the first block, seen from the menu.
void BuildApproach(GameObject& root) {
    constexpr float kLength = 48;
    GameObject& approach = root.scene().CreateObject("Approach", &root);
    approach.transform().SetPosition(glm::vec3(0, 0, kStreetStart - kLength));
    ArtKit::DressStreet(approach, kLength);
}

void BuildLight(GameObject& root) {
    GameObject& sun = root.scene().CreateObject("Sun", &root);
    sun.transform().SetEulerAngles(glm::vec3(50, -30, 0));
    sun.AddComponent<platform::DirectionalLight>();
}

// The pool every car spawner shares. It lives outside the street, so its cars outlast a reset;
// its volumes on both sides beyond the sidewalks take back traffic that drove off the street.
GameObject& BuildCarPool(GameObject& root) {
    GameObject& pool = root.scene().CreateObject("CarPool", &root);
    pool.AddComponent<game::ObjPooler>();
    for (float side : {-1.0f, 1.0f}) {
        auto& volume =
            pool.AddComponent<platform::BoxCollider>(glm::vec3(4, 10, 1000), glm::vec3(side * 30, 5, 480));
        volume.SetTrigger(true);
    }
    return pool;
}

game::MapCreator& BuildMap(GameObject& root) {
    GameObject& map = root.scene().CreateObject("Map", &root);
    map.transform().SetPosition(glm::vec3(0, 0, kStreetStart));
    auto& creator = map.AddComponent<game::MapCreator>();
    creator.win_Prefab = &Finish::Template();
    creator.blocks = MainScene::StreetBlocks();
    return creator;
}

void BuildScene(GameObject& root) {
    platform::Scene& scene = root.scene();
    BuildLight(root);
    BuildGround(root);
    GameObject& player = PlayerRig::BuildPlayer(root);
    GameObject& cameraRig = PlayerRig::BuildCameraRig(root);
    cameraRig.GetComponentInChildren<ArtCameraFollow>()->target = player;
    BuildApproach(root);
    GameObject& carPool = BuildCarPool(root);
    game::MapCreator& map = BuildMap(root);

    GameObject& managers = scene.CreateObject("GameManager", &root);
    auto& flow = managers.AddComponent<game::GameManager>();
    flow.car_pooler = carPool;
    flow.CameraBlendStates = cameraRig.GetComponent<platform::Animator>();
    flow.Map = map;
    auto& controller = *player.GetComponent<game::PlayerController>();
    flow.player = controller;

    scene.CreateObject("ADManager", &root).AddComponent<game::ADManager>();
    scene.CreateObject("GameSounds", &root).AddComponent<game::GameSounds>();
    scene.CreateObject("NotController", &root).AddComponent<game::NotController>();
    // The screens come last so they draw over everything else.
    const Screens::Built screens = Screens::Build(root);
    Catalogue::BuildShop(root, controller.playerSkinnedMeshRenderer, screens.miniShop);
}

}  // namespace

const platform::Prefab& MainScene::Template() {
    static const platform::Prefab scene("Main", BuildScene);
    return scene;
}

std::vector<game::Block> MainScene::StreetBlocks() {
    std::vector<game::Block> blocks = Blocks::PlainBlocks();
    const std::vector<game::Block> hazards = HazardBlocks::List();
    blocks.insert(blocks.end(), hazards.begin(), hazards.end());
    return blocks;
}

platform::GameObject& MainScene::Load(platform::Scene& scene) { return scene.Instantiate(Template()); }

}  // namespace content
