#include "content/StreetHazardBlocks.hpp"

#include <array>

#include "common/SoundCues.hpp"
#include "content/ArtDrainCue.hpp"
#include "content/ArtDropShadow.hpp"
#include "content/ArtFaller.hpp"
#include "content/ArtHangingSign.hpp"
#include "content/BlockKit.hpp"
#include "content/HazardLook.hpp"
#include "content/StreetBound.hpp"
#include "hazards/DrainPipe.hpp"
#include "hazards/FallingSigns.hpp"
#include "hazards/FireHyrant.hpp"
#include "hazards/RandomSpawner.hpp"
#include "hazards/Translator.hpp"
#include "hazards/Trigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using platform::GameObject;

// Water: a steady jet along the effect's forward axis for `seconds`.
platform::ParticleSettings Water(float seconds, float speed, float gravity) {
    platform::ParticleSettings s;
    s.duration = seconds;
    s.emissionRate = 70;
    s.maxParticles = 120;
    s.lifetime = 0.8f;
    s.startSpeed = speed;
    s.speedVariation = 0.15f;
    s.spreadAngle = 7;
    s.gravityModifier = gravity;
    s.startSize = 0.25f;
    s.endSize = 0.55f;
    s.startColour = glm::vec4(0.75f, 0.88f, 1, 0.9f);
    s.endColour = glm::vec4(0.85f, 0.93f, 1, 0);
    return s;
}

// A few big drops a second, falling from where the stream will come.
platform::ParticleSettings Drips() {
    platform::ParticleSettings s;
    s.looping = true;
    s.emissionRate = 8;
    s.maxParticles = 12;
    s.lifetime = 1;
    s.startSpeed = 0.5f;
    s.spreadAngle = 3;
    s.gravityModifier = 1;
    s.startSize = 0.32f;
    s.endSize = 0.26f;
    s.startColour = glm::vec4(0.55f, 0.78f, 1, 1);
    s.endColour = glm::vec4(0.7f, 0.87f, 1, 0.7f);
    s.seed = 23;
    return s;
}

// A sign falls from 7 units up onto the road at z = 11 and lies there, deadly, until 3 s after
// it landed; the next one falls 1 s later: go as soon as the lying sign is gone. The next sign
// shows under the gantry, and a shadow grows where it will land, from the moment the last one
// goes.
void BuildSigns(GameObject& root) {
    BlockKit::LayRoad(root, 22);
    HazardLook::DrawGantry(BlockKit::Child(root, "Gantry", glm::vec3(0, 0, 11)), 7.6f);
    constexpr float kDropHeight = 7;
    GameObject& from = BlockKit::Child(root, "SignSpawn", glm::vec3(0, kDropHeight, 11));
    auto& signs =
        BlockKit::Child(root, "FallingSigns", glm::vec3(0, 0, 11)).AddComponent<game::FallingSigns>();
    signs.spawnPos = from;
    signs.Prefabs = {&StreetHazardBlocks::Sign(0), &StreetHazardBlocks::Sign(1)};
    // Flat on the road and reaching into the ground below it: a sign that lands, even one that
    // sinks into the road for a step on impact, stays inside and is reported once.
    signs.trigger1 = &BlockKit::Zone(root, "SignZone", glm::vec3(0, 0.1f, 11), glm::vec3(5, 2.2f, 3.5f));
    auto& shadow = BlockKit::Child(root, "SignShadow", glm::vec3(0, 0, 11)).AddComponent<ArtDropShadow>();
    shadow.reach = 2.5f;
    shadow.expectNext = game::FallingSigns::kNextAfter;
    shadow.dropHeight = kDropHeight;
    GameObject& next = BlockKit::Child(root, "NextSign", glm::vec3(0, kDropHeight, 11));
    HazardLook::Draw(next, HazardLook::SignBoard(StreetHazardBlocks::kSignFaces[0]));
    next.GetComponent<platform::MeshRenderer>()->SetEnabled(false);
    next.AddComponent<ArtHangingSign>().shadow = shadow;
}

// The hydrant on the left kerb sprays across the road at z = 10 for 2 s every 4 to 6 s.
void BuildHydrant(GameObject& root) {
    BlockKit::LayRoad(root, 20);
    HazardLook::Draw(BlockKit::Child(root, "Hydrant", glm::vec3(-6.6f, 0, 10)), HazardLook::Hydrant());
    GameObject& nozzle = BlockKit::Child(root, "Nozzle", glm::vec3(-6.3f, 0.55f, 10), 90);
    platform::ParticleSettings jet = Water(2, 9, 0.5f);
    jet.reportStop = true;
    auto& water = nozzle.AddComponent<platform::ParticleEffect>(jet);
    nozzle.AddComponent<platform::AudioSource>(std::string(game::cue::kHydrantHiss));
    auto& hydrant = nozzle.AddComponent<game::FireHyrant>();
    hydrant.waterleak = water;
    GameObject& volume =
        BlockKit::HazardVolume(root, "Jet", glm::vec3(-2.5f, 0.9f, 10), glm::vec3(8, 1.8f, 1.2f));
    volume.SetActive(false);
    hydrant.p_collider = volume;
    // A pigeon that paces above the road.
    GameObject& pigeon = BlockKit::Child(root, "Pigeon", glm::vec3(0, 6, 15));
    static const auto bird =
        platform::MeshBuilder::Box(glm::vec3(0.3f, 0.25f, 0.5f), glm::vec4(0.5f, 0.5f, 0.55f, 1));
    HazardLook::Draw(pigeon, bird);
    auto& pace = pigeon.AddComponent<game::Translator>();
    pace.SetPingPong(true);
    pace.SetDelta(4);
    pace.speed = 1.5f;
}

// A pipe from the building on the right spouts onto the centre line at z = 10 for 1.5 s, then
// pauses 2 to 4 s.
void BuildDrainPipe(GameObject& root) {
    BlockKit::LayRoad(root, 20, {{0.5f, 19.5f, 1}});  // the pipe's own building
    static const auto wall = HazardLook::Wall(glm::vec3(1, 10, 18));
    static const auto pipe = HazardLook::Pipe(9.7f);
    HazardLook::Draw(BlockKit::Child(root, "Building", glm::vec3(10.5f, 5, 10)), wall);
    HazardLook::Draw(BlockKit::Child(root, "Pipe", glm::vec3(0.3f, 5.5f, 10)), pipe);
    GameObject& spout = BlockKit::Child(root, "Spout", glm::vec3(0.3f, 5.2f, 10));
    spout.transform().SetLocalEulerAngles(glm::vec3(90, 0, 0));  // forward points down
    auto& water = spout.AddComponent<platform::ParticleEffect>(Water(1.5f, 5, 1));
    spout.AddComponent<platform::AudioSource>(std::string(game::cue::kDrainPipe));
    auto& drain = spout.AddComponent<game::DrainPipe>();
    drain.water = water;
    GameObject& stream =
        BlockKit::HazardVolume(root, "Stream", glm::vec3(0.3f, 2, 10), glm::vec3(2, 4, 1.4f));
    stream.SetActive(false);
    drain.water_collider = stream;
    // Before each spout: drops from the mouth, and a bead of water swelling under it.
    auto& cue = spout.AddComponent<ArtDrainCue>();
    cue.drain = drain;
    cue.drips = BlockKit::Child(spout, "Drips", glm::vec3(0)).AddComponent<platform::ParticleEffect>(Drips());
    static const auto bead =
        platform::MeshBuilder::Cylinder(0.24f, 0.36f, 8, glm::vec4(0.45f, 0.7f, 0.95f, 1));
    GameObject& drop = BlockKit::Child(root, "Bead", glm::vec3(0.3f, 4.9f, 10));
    HazardLook::Draw(drop, bead);
    drop.GetComponent<platform::MeshRenderer>()->castShadows = false;
    drop.SetActive(false);
    cue.bead = drop;
}

// Chunks fall from a scaffold at three points across z = 12, every 1.2 to 3 s each; the zone
// reaches up to just below the drop points, so each chunk is gone 1 s after it starts falling.
void BuildDebris(GameObject& root) {
    BlockKit::LayRoad(root, 24);
    HazardLook::DrawGantry(BlockKit::Child(root, "Scaffold", glm::vec3(0, 0, 12)), 9.6f);
    auto& spawner =
        BlockKit::Child(root, "RandomSpawner", glm::vec3(0, 0, 12)).AddComponent<game::RandomSpawner>();
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        spawner.spawnpoints.emplace_back(&BlockKit::Child(root, "DropPoint", glm::vec3(x, 9, 12)));
        auto& shadow =
            BlockKit::Child(root, "DebrisShadow", glm::vec3(x, 0, 12)).AddComponent<ArtDropShadow>();
        shadow.reach = 1.2f;
        shadow.size = 1.3f;
    }
    spawner.prefab = {&StreetHazardBlocks::Chunk()};
    spawner.trigger1 = &BlockKit::Zone(root, "DebrisZone", glm::vec3(0, 4.1f, 12), glm::vec3(9, 8.2f, 5));
}

}  // namespace

const platform::Prefab& StreetHazardBlocks::Signs() {
    static const platform::Prefab prefab("signs", BuildSigns);
    return prefab;
}

const platform::Prefab& StreetHazardBlocks::Hydrant() {
    static const platform::Prefab prefab("hydrant", BuildHydrant);
    return prefab;
}

const platform::Prefab& StreetHazardBlocks::DrainPipe() {
    static const platform::Prefab prefab("drainpipe", BuildDrainPipe);
    return prefab;
}

const platform::Prefab& StreetHazardBlocks::Debris() {
    static const platform::Prefab prefab("debris", BuildDebris);
    return prefab;
}

const platform::Prefab& StreetHazardBlocks::Sign(int face) {
    static const std::array<platform::Prefab, 2> signs = [] {
        std::array<platform::Prefab, 2> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = platform::Prefab("Sign", [face = kSignFaces[i]](GameObject& root) {
                HazardLook::Draw(root, HazardLook::SignBoard(face));
                root.AddComponent<StreetBound>();
                root.AddComponent<ArtFaller>();
                root.AddComponent<platform::AudioSource>(std::string(game::cue::kSignCreak), true);
            });
        }
        return made;
    }();
    return signs[static_cast<std::size_t>(face) % signs.size()];
}

const platform::Prefab& StreetHazardBlocks::Chunk() {
    static const platform::Prefab prefab("Debris", [](GameObject& root) {
        HazardLook::Draw(root, HazardLook::Debris());
        root.AddComponent<StreetBound>();
        root.AddComponent<ArtFaller>();
        root.AddComponent<platform::AudioSource>(std::string(game::cue::kDebris), true);
    });
    return prefab;
}

}  // namespace content
