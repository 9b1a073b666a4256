#include "content/TrafficBlocks.hpp"

#include <array>
#include <memory>
#include <utility>

#include "common/SoundCues.hpp"
#include "content/ArtCharacter.hpp"
#include "content/ArtCrashCue.hpp"
#include "content/ArtKit.hpp"
#include "content/ArtRoadStuds.hpp"
#include "content/ArtVehicles.hpp"
#include "content/ArtWalkerCue.hpp"
#include "content/BlockKit.hpp"
#include "content/HazardLook.hpp"
#include "content/StreetLook.hpp"
#include "hazards/CarCrash.hpp"
#include "hazards/CarSpawner.hpp"
#include "hazards/RadomReverse.hpp"
#include "hazards/Rotator.hpp"
#include "hazards/Spawner.hpp"
#include "hazards/TrafficBody.hpp"
#include "hazards/TrafficLight.hpp"
#include "hazards/Trigger.hpp"
#include "hazards/UnderContrction.hpp"
#include "level/ObjPooler.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using platform::GameObject;

const std::array<glm::vec4, 4> kPaints{glm::vec4(0.85f, 0.15f, 0.12f, 1), glm::vec4(0.15f, 0.35f, 0.8f, 1),
                                       glm::vec4(0.95f, 0.75f, 0.15f, 1), glm::vec4(0.9f, 0.9f, 0.88f, 1)};

// A car body along local +z: chassis and cab both end a run on contact; the cab's own collider
// lets a traffic light push the car's body, and only the car itself is ever handed back.
void BuildVehicle(GameObject& root, glm::vec4 paint) {
    BlockKit::SolidHazard(root, glm::vec3(1.8f, 0.8f, 4));
    HazardLook::Draw(root, HazardLook::CarBody(paint));
    GameObject& cab = BlockKit::Child(root, "Cab", glm::vec3(0, 0.7f, -0.3f));
    BlockKit::SolidHazard(cab, glm::vec3(1.6f, 0.6f, 2));
    HazardLook::Draw(cab, HazardLook::CarCab(paint));
}

void BuildPooledCar(GameObject& root, glm::vec4 paint) {
    BlockKit::GlidingBody(root);
    root.AddComponent<game::TrafficBody>();
    BuildVehicle(root, paint);
    // Each time the pool sends it out: the engine all the way, a honk as it enters.
    root.AddComponent<platform::AudioSource>(std::string(game::cue::kCarEngine), true);
    root.AddComponent<platform::AudioSource>(std::string(game::cue::kCarHorn), true);
}

// Something sent across by a Spawner: a gliding "enemy" box of `size` drawn with `mesh`.
void BuildCrosser(GameObject& root, glm::vec3 size, HazardLook::MeshPtr mesh) {
    BlockKit::GlidingBody(root);
    BlockKit::SolidHazard(root, size);
    HazardLook::Draw(root, std::move(mesh));
}

game::ObjPooler& OwnPool(GameObject& root, float z) {
    return BlockKit::Child(root, "Pool", glm::vec3(0, -5, z)).AddComponent<game::ObjPooler>();
}

// Crossing traffic at lane z, armed 5.5 units before it, handed back beyond the far sidewalk.
game::Spawner& CrossingSpawner(GameObject& root, float laneZ, float height, game::ObjPooler& pool) {
    GameObject& at = BlockKit::Child(root, "Spawner", glm::vec3(-11, height, laneZ), 90);
    auto& spawner = at.AddComponent<game::Spawner>();
    spawner.trigger =
        &BlockKit::Zone(root, "ArmingZone", glm::vec3(0, 1.5f, laneZ - 5.5f), glm::vec3(4, 3, 3));
    spawner.trigger2 = &BlockKit::Zone(root, "DespawnZone", glm::vec3(12, 1.5f, laneZ), glm::vec3(2, 3, 3));
    spawner.pooler = &pool;
    return spawner;
}

// Walkers cross lane z = 12 at 7 units a second once the player has come near: wait at the
// kerb of the zebra for a gap (0 to 4 s), then go. Lights in the road flash while one is coming.
void BuildCrossing(GameObject& root) {
    BlockKit::LayRoad(root, 24, {{10.5f, 13.5f}});  // the walkers' alley
    StreetLook::AddZebra(root, 12);
    game::ObjPooler& pool = OwnPool(root, 12);
    auto& cue = BlockKit::Child(root, "WalkerCue", glm::vec3(0, 0, 12)).AddComponent<ArtWalkerCue>();
    cue.pool = pool;
    cue.studs = BlockKit::Child(root, "Studs", glm::vec3(0, 0, 10.1f)).AddComponent<ArtRoadStuds>();
    game::Spawner& spawner = CrossingSpawner(root, 12, 0.95f, pool);
    spawner.prefabs = {&TrafficBlocks::Walker(0), &TrafficBlocks::Walker(1), &TrafficBlocks::Walker(2)};
    GameObject& sign = BlockKit::Child(root, "ShopSign", glm::vec3(-8, 3.2f, 18));
    HazardLook::Draw(sign, HazardLook::ShopSign());
    sign.AddComponent<game::Rotator>().rotationsPerMinute = 12;
}

// Two lanes from the shared car pool: eastbound at z = 9, westbound at z = 17, with a safe
// median between. Eastbound cars are released by the light once past the centre line.
void BuildCarLane(GameObject& root) {
    BlockKit::LayRoad(root, 26, {{7.5f, 10.5f}, {15.5f, 18.5f}});  // the two side streets
    const std::vector<const platform::Prefab*> cars{&TrafficBlocks::Car(0), &TrafficBlocks::Car(1),
                                                    &TrafficBlocks::Car(2), &TrafficBlocks::Car(3)};
    struct Lane {
        float z;
        float fromX;
        float yaw;
    };
    for (const Lane& lane : {Lane{9, -12, 90}, Lane{17, 12, -90}}) {
        GameObject& at = BlockKit::Child(root, "CarSpawner", glm::vec3(lane.fromX, 0.6f, lane.z), lane.yaw);
        auto& spawner = at.AddComponent<game::CarSpawner>();
        spawner.car_prefabs = cars;
        spawner.destroy_trig =
            &BlockKit::Zone(root, "CarDespawn", glm::vec3(-lane.fromX * 1.1f, 1, lane.z), glm::vec3(2, 3, 3));
    }
    GameObject& light = BlockKit::Child(root, "TrafficLight", glm::vec3(6.8f, 0, 7));
    HazardLook::Draw(light, HazardLook::LightPole());
    light.AddComponent<game::TrafficLight>().trigger1 =
        &BlockKit::Zone(root, "LightZone", glm::vec3(5.5f, 1, 9), glm::vec3(3, 3, 3));
}

// The crash car's body and cab, drawn only.
void DrawCrashCar(GameObject& car) {
    HazardLook::Draw(car, HazardLook::CarBody(kPaints[3]));
    HazardLook::Draw(BlockKit::Child(car, "Cab", glm::vec3(0, 0.7f, -0.3f)), HazardLook::CarCab(kPaints[3]));
}

const std::shared_ptr<platform::Material>& BeamMaterial() {
    static const auto material = std::make_shared<platform::Material>(
        "headlamp beam", glm::vec4(1.0f, 0.78f, 0.25f, 0.5f), glm::vec3(1.2f, 0.85f, 0.2f));
    return material;
}

// The crash car as it waits to come out, lights on: drawn only, where the real one is made.
GameObject& WaitingCar(GameObject& root, glm::vec3 at) {
    GameObject& car = BlockKit::Child(root, "WaitingCar", at, -90);
    DrawCrashCar(car);
    for (const auto& [mesh, material] : {std::pair{ArtVehicles::Headlamps(), ArtKit::LampMaterial()},
                                         std::pair{ArtVehicles::HeadlampBeam(), BeamMaterial()}}) {
        auto& lamps =
            BlockKit::Child(car, "Lamps", glm::vec3(0)).AddComponent<platform::MeshRenderer>(mesh, material);
        lamps.castShadows = false;
    }
    car.SetActive(false);
    return car;
}

// A car shot along -x at z = 11 every 7 s from the mouth of its side street, its nose at the
// kerb where the playing camera sees it; it passes the centre line 0.4 s after it pulls out:
// cross just after it has gone. From 1.6 s before it comes it waits there with its lights on,
// and lights in the road flash until it has crossed.
void BuildCrash(GameObject& root) {
    BlockKit::LayRoad(root, 22, {{9, 13, 1}});  // the crash car's side street
    GameObject& at = BlockKit::Child(root, "CarCrash", glm::vec3(8, 0.75f, 11), -90);
    auto& crash = at.AddComponent<game::CarCrash>();
    crash.car = &TrafficBlocks::CrashCar();
    crash.trigger1 = &BlockKit::Zone(root, "CrashZone", glm::vec3(8, 1, 11), glm::vec3(4, 3, 3));
    auto& cue = BlockKit::Child(root, "CrashCue", glm::vec3(0, 0, 11)).AddComponent<ArtCrashCue>();
    cue.zone = crash.trigger1;
    cue.studs = BlockKit::Child(root, "Studs", glm::vec3(0, 0, 9.6f)).AddComponent<ArtRoadStuds>();
    cue.waiting = WaitingCar(root, at.transform().localPosition());
}

// A car parked nose to -x at the left kerb; 0 to 2 s after the player comes near it backs across
// the street for good: wait for it to pass, then go.
void BuildReverse(GameObject& root) {
    BlockKit::LayRoad(root, 22);
    GameObject& car = BlockKit::Child(root, "ParkedCar", glm::vec3(-4.5f, 0.6f, 14), -90);
    auto& body = car.AddComponent<platform::Rigidbody>();
    body.SetMass(800);
    body.SetConstraints(platform::RigidbodyConstraints::FreezeRotation |
                        platform::RigidbodyConstraints::FreezePositionZ);
    BuildVehicle(car, kPaints[1]);
    car.AddComponent<platform::AudioSource>(std::string(game::cue::kReverseBeep));
    car.AddComponent<game::RadomReverse>().trigger =
        &BlockKit::Zone(root, "ReverseZone", glm::vec3(0, 1.5f, 7.5f), glm::vec3(4, 3, 3));
}

// Barrels roll out of a site on the left through its gate at z = 13; leaving the gate they take
// a speed of 5 to 9 across the street.
void BuildConstruction(GameObject& root) {
    BlockKit::LayRoad(root, 26, {{4, 22, -1}});  // the site
    game::Spawner& spawner = CrossingSpawner(root, 13, 0.6f, OwnPool(root, 13));
    spawner.prefabs = {&TrafficBlocks::Barrel()};
    BlockKit::Child(root, "Site", glm::vec3(-9, 0, 13)).AddComponent<game::UnderContrction>().trigger1 =
        &BlockKit::Zone(root, "SiteGate", glm::vec3(-8, 1.5f, 13), glm::vec3(2, 3, 3));
    static const auto fenceNear = HazardLook::Fence(5);
    static const auto fenceFar = HazardLook::Fence(6);
    HazardLook::Draw(BlockKit::Child(root, "Fence", glm::vec3(-6.7f, 0, 6.5f)), fenceNear);
    HazardLook::Draw(BlockKit::Child(root, "Fence", glm::vec3(-6.7f, 0, 14.5f)), fenceFar);
    GameObject& mast = BlockKit::Child(root, "Crane", glm::vec3(-11, 0, 20));
    HazardLook::Draw(mast, HazardLook::CraneMast());
    GameObject& jib = BlockKit::Child(mast, "Jib", glm::vec3(0, 12, 0));
    HazardLook::Draw(jib, HazardLook::CraneJib());
    jib.AddComponent<game::Rotator>().rotationsPerMinute = 2;
}

template <std::size_t N>
const platform::Prefab& OneOf(const std::array<platform::Prefab, N>& set, int index) {
    return set[static_cast<std::size_t>(index) % N];
}

}  // namespace

const platform::Prefab& TrafficBlocks::Crossing() {
    static const platform::Prefab prefab("crossing", BuildCrossing);
    return prefab;
}

const platform::Prefab& TrafficBlocks::CarLane() {
    static const platform::Prefab prefab("carlane", BuildCarLane);
    return prefab;
}

const platform::Prefab& TrafficBlocks::Crash() {
    static const platform::Prefab prefab("crash", BuildCrash);
    return prefab;
}

const platform::Prefab& TrafficBlocks::Reverse() {
    static const platform::Prefab prefab("reverse", BuildReverse);
    return prefab;
}

const platform::Prefab& TrafficBlocks::Construction() {
    static const platform::Prefab prefab("construction", BuildConstruction);
    return prefab;
}

const platform::Prefab& TrafficBlocks::Car(int paint) {
    static const std::array<platform::Prefab, 4> cars = [] {
        std::array<platform::Prefab, 4> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = platform::Prefab("Car", [i](GameObject& root) { BuildPooledCar(root, kPaints[i]); });
        }
        return made;
    }();
    return OneOf(cars, paint);
}

const platform::Prefab& TrafficBlocks::CrashCar() {
    // Drawn only: the crash gives each copy its body, hull and tag.
    static const platform::Prefab prefab("CrashCar", [](GameObject& root) {
        DrawCrashCar(root);
        root.AddComponent<platform::AudioSource>(std::string(game::cue::kCrashCar), true);
    });
    return prefab;
}

const platform::Prefab& TrafficBlocks::Walker(int coat) {
    static const std::array<platform::Prefab, 3> walkers = [] {
        std::array<platform::Prefab, 3> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = platform::Prefab("Walker", [i](GameObject& root) {
                BlockKit::GlidingBody(root);
                BlockKit::SolidHazard(root, glm::vec3(0.8f, 1.8f, 0.8f));
                ArtCharacter::DressWalking(root, ArtCharacter::PasserBy(static_cast<int>(i)), -0.9f);
            });
        }
        return made;
    }();
    return OneOf(walkers, coat);
}

const platform::Prefab& TrafficBlocks::Barrel() {
    static const platform::Prefab prefab(
        "Barrel", [](GameObject& root) { BuildCrosser(root, glm::vec3(1, 1.1f, 1), HazardLook::Barrel()); });
    return prefab;
}

}  // namespace content
