#include "content/Blocks.hpp"

#include "content/StreetLook.hpp"
#include "hazards/Translator.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using platform::GameObject;

// The road surface and the next point of a block `length` units long.
void LayRoad(GameObject& root, float length) {
    StreetLook::AddRoad(root, length);
    GameObject& next = root.scene().CreateObject("next", &root);
    next.transform().SetLocalPosition(glm::vec3(0, 0, length));
    root.AddComponent<game::PuzzlePiece>().next = next;
}

void BuildPlain(GameObject& root) { LayRoad(root, 20); }

void BuildCrosswalk(GameObject& root) {
    LayRoad(root, 24);
    StreetLook::AddZebra(root, 12);
}

// The box sweeps world x from -3 to +3 and back (its mover from 0 to 6), crossing the centre
// line twice a period of 4.8 s: hold, wait while it passes, go.
void BuildSlider(GameObject& root) {
    LayRoad(root, 26);
    platform::Scene& scene = root.scene();
    GameObject& mover = scene.CreateObject("mover", &root);
    mover.transform().SetLocalPosition(glm::vec3(0, 0, 13));
    auto& translator = mover.AddComponent<game::Translator>();
    translator.SetPingPong(true);
    translator.SetDelta(6);
    translator.speed = 2.5f;

    GameObject& box = scene.CreateObject("enemy box", &mover);
    box.SetTag("enemy");
    box.transform().SetLocalPosition(glm::vec3(-3, 0.75f, 0));
    box.AddComponent<platform::BoxCollider>(glm::vec3(1.5f, 1.5f, 1.5f));
    StreetLook::AddCrate(box, glm::vec3(1.5f, 1.5f, 1.5f));
}

}  // namespace

const platform::Prefab& Blocks::Plain() {
    static const platform::Prefab prefab("plain", BuildPlain);
    return prefab;
}

const platform::Prefab& Blocks::Crosswalk() {
    static const platform::Prefab prefab("crosswalk", BuildCrosswalk);
    return prefab;
}

const platform::Prefab& Blocks::Slider() {
    static const platform::Prefab prefab("slider", BuildSlider);
    return prefab;
}

std::vector<game::Block> Blocks::PlainBlocks() { return {{&Plain(), 1}, {&Crosswalk(), 1}, {&Slider(), 1}}; }

}  // namespace content
