// The Godot 3 peer benchmark's street workload (godot-street, its README and scripts) on the
// engine: scene objects, components, a routine per falling cube, bodies, zones, layers and a
// friction-free car material, ticked at a fixed 60 frames per simulated second with physics at
// 50 Hz. Prints the peer's two lines, so runs of both compare line by line, and a profile line.
// `--bare` runs the same bodies on Bullet alone, for the limit.
//
//   bench_peer_street [--blocks N] [--sim-seconds S] [--bare]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PeerStreetBare.hpp"
#include "PeerStreetWorkload.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

using namespace peer_street;
using platform::BoxCollider;
using platform::Collider;
using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Rigidbody;
using platform::Scene;

// The layer says what the box is, the mask which layers it looks for. The ground, player and
// movers pass mask 0 and the zones pass layer 0, so a pair is named from one side: a car meets the
// ground through the car's own mask.
BoxCollider& AddBox(GameObject& object, glm::vec3 size, std::uint32_t layer, std::uint32_t mask,
                    bool trigger = false) {
    auto& box = object.AddComponent<BoxCollider>(size);
    box.SetLayers(layer, mask);
    box.SetTrigger(trigger);
    return box;
}

Rigidbody& AddBody(GameObject& object, bool kinematic) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetDamping(0, 0);  // the peer's project has no damping
    return body;
}

// Counts physics steps and frames, and ends the run at the simulated time asked for.
class StreetClock final : public Component {
public:
    // Keeps a reference to the counts, which therefore have to outlive the scene that owns this
    // component.
    StreetClock(Counts& counts, double seconds) : counts_(counts), seconds_(seconds) {}
    void OnFixedUpdate() override { ++counts_.physicsSteps; }
    void OnUpdate() override {
        ++counts_.frames;
        counts_.simTime += platform::Time::deltaTime();
        // The small slack absorbs rounding in the summed frame times, which could otherwise end
        // just short of the target and cost one more frame.
        if (counts_.simTime >= seconds_ - 1e-6) done = true;
    }
    // Polled by RunOnEngine between ticks, so the frame that sets it still runs to its end.
    bool done = false;

private:
    Counts& counts_;
    double seconds_;
};

// The player: a kinematic box set to z = 3t, wrapping at the end of the street, every step.
class Walk final : public Component {
public:
    explicit Walk(float length) : length_(length) {}
    void OnFixedUpdate() override {
        t_ += kPhysicsStep;
        // The position is worked out from the total time instead of being added up in floats, so
        // no error builds up in z. With 8 blocks the street is 160 long: at t = 60 the distance is
        // 180 and z is 20.
        transform().SetPosition({0, 0.91f, static_cast<float>(std::fmod(kPlayerSpeed * t_, length_))});
    }

private:
    float length_;
    double t_ = 0;
};

// Slides its object sideways as a function of its own running time, once per frame and not per
// physics step as Walk does. Only x changes; y and z stay as Block::Build set them.
class Mover final : public Component {
public:
    void OnUpdate() override {
        t_ += platform::Time::deltaTime();
        glm::vec3 p = transform().localPosition();
        p.x = MoverX(t_);
        transform().SetLocalPosition(p);
    }

private:
    double t_ = 0;
};

// A falling cube: its first landing on the pad gives it one more second.
class Debris final : public Component {
public:
    explicit Debris(Counts& counts) : counts_(counts) {}
    // Called for each pad entry. The flag lets only the first one start the routine; without it a
    // cube that bounced back in would be counted as freed and destroyed twice.
    void Land() {
        if (armed_) return;
        armed_ = true;
        StartRoutine(Expire());
    }

private:
    // Runs as a coroutine: it sleeps for the cube's remaining life, updates the counts, and
    // destroys the object last because the routine belongs to it.
    platform::Routine Expire() {
        co_await platform::Wait(kDebrisLife);
        ++counts_.debrisFreed;
        counts_.Removed(true);
        platform::Destroy(gameObject());
    }
    Counts& counts_;
    bool armed_ = false;
};

// An empty marker. Block::Recycle looks for it to tell a car from anything else that enters its
// zone.
class Car final : public Component {};

// One 20-unit block: a car lane with its recycling zone and pool, a cube dropper with its pad,
// a mover, and three zones across the player's path switched on and off at random.
class Block final : public Component {
public:
    // Each block seeds its own generator from its index, block 3 with 1003, so runs repeat exactly
    // while the blocks switch their zones at different times.
    Block(Counts& counts, int index, const GameObject& player)
        : counts_(counts), rng_(1000 + static_cast<std::uint64_t>(index)), player_(&player) {}

    // Creates the block's fixed children and starts its timers. Call it once per block, since a
    // second call would create the zones and the mover again.
    void Build() {
        GameObject& block = gameObject();
        Scene& scene = block.scene();
        AddZone(scene, "Recycle", {5.5f, 0.5f, kCarZ}, {1, 2, 2}, kCar)
            .AddComponent<Listener>(*this, &Block::Recycle);
        AddZone(scene, "Pad", {kDebrisX, 0.5f, kDebrisZ}, {3, 1, 3}, kDebris)
            .AddComponent<Listener>(*this, &Block::Landed);
        GameObject& mover = scene.CreateObject("Mover", &block);
        mover.transform().SetLocalPosition({0, 0.51f, kMoverZ});
        AddBody(mover, true);
        AddBox(mover, glm::vec3(1), kMover, 0);
        mover.AddComponent<Mover>();
        // The argument is false for static and kinematic bodies, here and in RunOnEngine, and true
        // for the dynamic cars and cubes.
        counts_.Added(false);
        for (int i = 0; i < 3; ++i) {
            GameObject& zone = AddZone(scene, "Toggle", {0, 1, kToggleZ[i]}, {3, 2, 1}, kPlayer);
            zone.AddComponent<Listener>(*this, &Block::Entered);
            toggles_[i].zone = zone.GetComponent<BoxCollider>();
            // One-shot, because OnFixedUpdate restarts the timer with a newly drawn delay after
            // each switch.
            toggles_[i].timer.repeat = false;
            toggles_[i].timer.Start(rng_.Range(kToggleMin, kToggleMax));
        }
        cars_.Start(kCarPeriod);
        debris_.Start(kDebrisPeriod);
    }

    // Timers advance once per physics step, so spawning and switching do not depend on the frame
    // rate. Toggles are visited in array order, which keeps the sequence of random draws the same
    // from run to run.
    void OnFixedUpdate() override {
        if (cars_.Step()) SpawnCar();
        if (debris_.Step()) SpawnDebris();
        for (Toggle& toggle : toggles_) {
            if (!toggle.timer.Step()) continue;
            toggle.zone->SetEnabled(!toggle.zone->enabled());
            ++counts_.toggles;
            toggle.timer.Start(rng_.Range(kToggleMin, kToggleMax));
        }
    }

private:
    // Hands a zone's trigger entries to the block.
    class Listener final : public Component {
    public:
        // The member function pointer lets one component class serve all the zones: the block
        // passes Recycle, Landed or Entered, and the entry is forwarded to that method.
        Listener(Block& block, void (Block::*heard)(Collider&)) : block_(block), heard_(heard) {}
        void OnTriggerEnter(Collider& other) override { (block_.*heard_)(other); }

    private:
        Block& block_;
        void (Block::*heard_)(Collider&);
    };
    struct Toggle {
        BoxCollider* zone = nullptr;
        StepTimer timer;
    };

    GameObject& AddZone(Scene& scene, const char* name, glm::vec3 at, glm::vec3 size, std::uint32_t watches) {
        GameObject& zone = scene.CreateObject(name, &gameObject());
        zone.transform().SetLocalPosition(at);
        AddBox(zone, size, 0, watches, true);
        return zone;
    }

    // Takes the most recently recycled car if there is one and builds a new one only when the pool
    // is empty. carsCreated counts the built ones, carsSpawned every launch.
    void SpawnCar() {
        GameObject* car = nullptr;
        if (!pool_.empty()) {
            car = pool_.back().get();
            pool_.pop_back();
        } else {
            car = &gameObject().scene().CreateObject("Car", &gameObject());
            AddBody(*car, false);
            // With no friction here and no damping from AddBody, the car keeps its launch speed
            // along the lane to the recycling zone.
            AddBox(*car, {2, 1, 1}, kCar, kWorld | kCar).SetMaterial({0.0f, 0.0f});
            car->AddComponent<Car>();
            ++counts_.carsCreated;
        }
        // A pooled car still has the pose and motion it was recycled with, so position, rotation
        // and both velocities are set again on every launch.
        car->transform().SetLocalPosition({kCarSpawnX, kCarSpawnY, kCarZ});
        car->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        car->SetActive(true);
        auto* body = car->GetComponent<Rigidbody>();
        body->SetVelocity({kCarSpeed, 0, 0});
        body->SetAngularVelocity(glm::vec3(0));
        ++counts_.carsSpawned;
        counts_.Added(true);
    }

    void Recycle(Collider& other) {
        GameObject& car = other.gameObject();
        // The activeSelf test stops a second report for the same car from putting it in the pool
        // twice, after which two spawns would share one object.
        if (!car.GetComponent<Car>() || !car.activeSelf()) return;
        car.SetActive(false);
        pool_.emplace_back(&car);
        ++counts_.carsRecycled;
        counts_.Removed(true);
    }

    void SpawnDebris() {
        // The drop point is given relative to the block, while Instantiate gets a world position.
        // For block 2, which starts at z = 40, this adds 40 to kDebrisZ.
        const glm::vec3 at = gameObject().transform().TransformPoint({kDebrisX, kDebrisY, kDebrisZ});
        GameObject& cube =
            gameObject().scene().Instantiate(DebrisPrefab(), at, glm::quat(1, 0, 0, 0), &gameObject());
        auto* body = cube.GetComponent<Rigidbody>();
        body->SetVelocity({0, kDebrisFall, 0});
        body->SetAngularVelocity({kDebrisSpin, 0, 0});
        ++counts_.debrisSpawned;
        counts_.Added(true);
    }

    // Built on first use and kept for later drops. The lambda captures this block, so the prefab
    // must not outlive it; as a member it cannot.
    const platform::Prefab& DebrisPrefab() {
        if (!debrisPrefab_) {
            debrisPrefab_ = std::make_unique<platform::Prefab>("Debris", [this](GameObject& root) {
                AddBody(root, false);
                AddBox(root, glm::vec3(0.5f), kDebris, kWorld | kDebris);
                root.AddComponent<Debris>(counts_);
            });
        }
        return *debrisPrefab_;
    }

    void Landed(Collider& other) {
        auto* debris = other.gameObject().GetComponent<Debris>();
        if (!debris) return;
        // Counts every entry, repeats by the same cube included, so this can exceed the number of
        // cubes that landed.
        ++counts_.debrisEntries;
        debris->Land();
    }

    void Entered(Collider& other) {
        // Compares addresses, so only the one player object counts.
        if (&other.gameObject() == player_) ++counts_.triggerEntries;
    }

    Counts& counts_;
    Pcg32 rng_;
    const GameObject* player_;
    StepTimer cars_;
    StepTimer debris_;
    Toggle toggles_[3];
    std::vector<Ref<GameObject>> pool_;
    std::unique_ptr<platform::Prefab> debrisPrefab_;
};

// Joins one " name=milliseconds" part per phase into a single line. snprintf cuts a part that
// would overflow the buffer instead of writing past it.
std::string Profile(const platform::FrameProfile& profile) {
    std::string line;
    char part[64];
    for (int i = 0; i < platform::FrameProfile::kPhases; ++i) {
        const auto phase = static_cast<platform::FramePhase>(i);
        std::snprintf(part, sizeof part, " %s=%.4f", platform::FrameProfile::Name(phase),
                      profile.meanMs(phase));
        line += part;
    }
    return line;
}

void RunOnEngine(int blocks, double seconds) {
    const float length = kBlockLength * static_cast<float>(blocks);
    // Declared before the scene, so it is destroyed after it; components hold references to it
    // until then.
    Counts counts;
    counts.blocks = blocks;
    // Taken before the scene exists, so the wall time includes building the street but not tearing
    // it down.
    const auto start = std::chrono::steady_clock::now();
    Scene scene;
    auto& clock = scene.CreateObject("Main").AddComponent<StreetClock>(counts, seconds);
    GameObject& ground = scene.CreateObject("Ground");
    // Blocks start at z = 0, so the ground is centred at half the length: 8 blocks give 160 units,
    // centred at 80. Its top lies at y = 0.
    ground.transform().SetPosition({0, -0.5f, length * 0.5f});
    AddBox(ground, {2 * kHalfWidth, 1, length}, kWorld, 0);
    counts.Added(false);
    GameObject& player = scene.CreateObject("Player");
    player.transform().SetPosition({0, 0.91f, 0});
    AddBody(player, true);
    AddBox(player, {0.8f, 1.8f, 0.8f}, kPlayer, 0);
    player.AddComponent<Walk>(length);
    counts.Added(false);
    for (int i = 0; i < blocks; ++i) {
        GameObject& block = scene.CreateObject("Block" + std::to_string(i));
        // Placed before Build runs; the children are positioned relative to the block.
        block.transform().SetPosition({0, 0, kBlockLength * static_cast<float>(i)});
        block.AddComponent<Block>(counts, i, player).Build();
    }
    while (!clock.done) scene.Tick(kFrame);
    counts.playerZ = player.transform().position().z;
    const auto wall = std::chrono::steady_clock::now() - start;
    counts.Print(std::chrono::duration_cast<std::chrono::milliseconds>(wall).count(), "bullet",
                 " profile_ms_per_frame:" + Profile(scene.profile()));
}

}  // namespace

int main(int argc, char** argv) {
    int blocks = 8;
    double seconds = 120;
    bool bare = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bare") {
            // A value flag given last, with nothing after it, fails its i + 1 test and falls
            // through to the usage message.
            bare = true;
        } else if (arg == "--blocks" && i + 1 < argc) {
            blocks = std::atoi(argv[++i]);
        } else if (arg == "--sim-seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--blocks N] [--sim-seconds S] [--bare]\n", argv[0]);
            return 2;
        }
    }
    // atoi and atof return 0 for text that is not a number, which is refused here. Writing the
    // test as !(seconds > 0) also refuses NaN, which would otherwise never satisfy the clock's end
    // test.
    if (blocks < 1 || !(seconds > 0)) {
        std::fprintf(stderr, "blocks must be at least 1 and seconds above 0\n");
        return 2;
    }
    platform::Log::SetStdout(false);
    if (bare) {
        peer_street::RunOnBullet(blocks, seconds);
    } else {
        RunOnEngine(blocks, seconds);
    }
    return 0;
}
