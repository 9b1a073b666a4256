// One physics step with 200 dynamic boxes on a ground and 50 trigger zones, at rest and while
// the boxes are kicked about (awake, crossing zones); a step and the queries of a street-sized
// scene (mostly static colliders in blocks). Counts heap allocations per step.
#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

constexpr int kBoxes = 200;
constexpr int kZones = 50;
constexpr float kStep = 0.02f;

// Sets a random sideways velocity on its body every half second, staggered per box; a zero
// velocity when told to keep still (which still keeps the body awake).
class Kicker : public platform::Component {
public:
    explicit Kicker(int phase, bool still = false) : countdown_(phase % 25), still_(still) {}
    void OnFixedUpdate() override {
        if (--countdown_ > 0) return;
        countdown_ = 25;
        auto* rb = gameObject().GetComponent<platform::Rigidbody>();
        if (still_) {
            rb->SetVelocity(glm::vec3(0));
            return;
        }
        rb->SetVelocity({platform::Random::Range(-4.0f, 4.0f), 0, platform::Random::Range(-4.0f, 4.0f)});
    }

private:
    int countdown_;
    bool still_;
};

class ZoneCounter : public platform::Component {
public:
    static inline long reports = 0;
    void OnTriggerEnter(platform::Collider&) override { ++reports; }
    void OnTriggerExit(platform::Collider&) override { ++reports; }
};

// mode: 0 at rest (asleep once settled), 1 kicked about, 2 resting but kept awake.
void Build(platform::Scene& scene, int mode) {
    auto& ground = scene.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::BoxCollider>(glm::vec3(80, 1, 80));
    for (int i = 0; i < kBoxes; ++i) {
        auto& box = scene.CreateObject("box");
        box.transform().SetPosition({-25.0f + 2.5f * (i % 20), 0.5f, -12.5f + 2.5f * (i / 20)});
        box.AddComponent<platform::BoxCollider>();
        box.AddComponent<platform::Rigidbody>();
        if (mode != 0) box.AddComponent<Kicker>(i, mode == 2);
    }
    for (int i = 0; i < kZones; ++i) {
        auto& zone = scene.CreateObject("zone");
        zone.transform().SetPosition({-25.0f + 5.0f * (i % 10), 1.0f, -12.5f + 5.0f * (i / 10)});
        zone.AddComponent<platform::BoxCollider>(glm::vec3(3, 2, 3)).SetTrigger(true);
        zone.AddComponent<ZoneCounter>();
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    platform::Log::SetStdout(false);
    platform::Random::InitState(1);
    const int mode = static_cast<int>(state.range(0));
    platform::Scene scene;
    Build(scene, mode);
    for (int i = 0; i < 250; ++i) scene.Tick(kStep);  // settle, pair lists at full size
    const long allocationsBefore = bench_support::HeapAllocations();
    const long reportsBefore = ZoneCounter::reports;
    long steps = 0;
    int sleeping = 0;
    for (auto _ : state) {
        scene.Tick(kStep);
        ++steps;
    }
    for (const auto& object : scene.objects()) {
        if (auto* rb = object->GetComponent<platform::Rigidbody>(); rb && rb->IsSleeping()) ++sleeping;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(bench_support::HeapAllocations() - allocationsBefore) / steps;
    state.counters["zone_reports_per_step"] =
        static_cast<double>(ZoneCounter::reports - reportsBefore) / steps;
    state.counters["sleeping_at_end"] = sleeping;
    state.SetLabel(mode == 0 ? "at rest" : mode == 1 ? "kicked about" : "resting, kept awake");
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Moves its object along +x every fixed step, as a Translator moves a kinematic car.
class Slider : public platform::Component {
public:
    void OnFixedUpdate() override {
        glm::vec3 p = transform().position();
        p.x = p.x > 8 ? -8 : p.x + 0.16f;
        transform().SetPosition(p);
    }
};

// A street of 40 blocks along +z: each a container with 25 static boxes (kerbs, buildings,
// props) two levels deep, 3 trigger zones, one kinematic car sliding across; 20 dynamic bodies
// driving about; a player walking by position writes.
void BuildStreet(platform::Scene& scene) {
    auto& ground = scene.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 500});
    ground.AddComponent<platform::BoxCollider>(glm::vec3(30, 1, 1100));
    for (int b = 0; b < 40; ++b) {
        auto& block = scene.CreateObject("block");
        block.transform().SetPosition({0, 0, 25.0f * b});
        for (int g = 0; g < 5; ++g) {
            auto& group = scene.CreateObject("group", &block);
            group.transform().SetLocalPosition({g % 2 ? 8.0f : -8.0f, 0, 5.0f * g});
            for (int i = 0; i < 5; ++i) {
                auto& prop = scene.CreateObject("prop", &group);
                prop.transform().SetLocalPosition({0, 1.0f + i, 0});
                prop.AddComponent<platform::BoxCollider>(glm::vec3(2, 1, 2));
            }
        }
        for (int z = 0; z < 3; ++z) {
            auto& zone = scene.CreateObject("zone", &block);
            zone.transform().SetLocalPosition({0, 1, 6.0f * z + 4});
            zone.AddComponent<platform::BoxCollider>(glm::vec3(12, 2, 2)).SetTrigger(true);
            zone.AddComponent<ZoneCounter>();
        }
        auto& car = scene.CreateObject("car", &block);
        car.transform().SetLocalPosition({-8, 0.6f, 12});
        car.AddComponent<platform::BoxCollider>(glm::vec3(2, 1.2f, 1));
        car.AddComponent<platform::Rigidbody>().SetKinematic(true);
        car.AddComponent<Slider>();
    }
    for (int i = 0; i < 20; ++i) {
        auto& traffic = scene.CreateObject("traffic");
        traffic.transform().SetPosition({-5.0f + (i % 4) * 3, 0.5f, 50.0f * i});
        traffic.AddComponent<platform::BoxCollider>(glm::vec3(1, 1, 2));
        traffic.AddComponent<platform::Rigidbody>();
        traffic.AddComponent<Kicker>(i);
    }
}

void BM_StreetStep(benchmark::State& state) {
    platform::Log::SetStdout(false);
    platform::Random::InitState(1);
    platform::Scene scene;
    BuildStreet(scene);
    for (int i = 0; i < 100; ++i) scene.Tick(kStep);
    const long allocationsBefore = bench_support::HeapAllocations();
    long steps = 0;
    for (auto _ : state) {
        scene.Tick(kStep);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(bench_support::HeapAllocations() - allocationsBefore) / steps;
    state.counters["colliders"] = platform::PhysicsWorld::Of(scene).colliderCount();
}
BENCHMARK(BM_StreetStep)->Unit(benchmark::kMicrosecond);

// One query in the street, as the autoplay bot looks ahead: state.range(0) 0 = a ray, 1 = a box.
void BM_StreetQuery(benchmark::State& state) {
    platform::Log::SetStdout(false);
    platform::Random::InitState(1);
    platform::Scene scene;
    BuildStreet(scene);
    for (int i = 0; i < 100; ++i) scene.Tick(kStep);
    auto& physics = platform::PhysicsWorld::Of(scene);
    platform::RaycastHit hit;
    std::vector<platform::Collider*> found;
    long hits = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            hits += physics.Raycast({0, 0.5f, 100}, {0, 0, 1}, 10, hit, true) ? 1 : 0;
        } else {
            physics.OverlapBox({0, 0.5f, 105}, {1, 0.5f, 5}, glm::quat(1, 0, 0, 0), found, true);
            hits += static_cast<long>(found.size());
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(state.range(0) == 0 ? "raycast 10 units" : "overlap box 2 x 1 x 10");
}
BENCHMARK(BM_StreetQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
