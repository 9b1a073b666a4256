// A frame of the effects layer as a busy street has it: four looping celebration effects, two
// water jets whose particles hit a street of colliders, 20 animators whose bool is set every
// frame and whose triggers fire now and then, and 10 path followers. Counts heap allocations per
// frame once warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "CountingAllocator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/effects/PathFollower.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

using namespace platform;

// Walks while "held" and dies now and then, as the player's animator is driven.
class Driver : public Component {
public:
    explicit Driver(Animator& a) : anim(a) {}
    // Held by reference, so the animator must live at least as long as this driver. BuildWalkers
    // puts both on the same object.
    Animator& anim;
    int frame = 0;
    void OnUpdate() override {
        ++frame;
        // True for 60 frames, then false for 60: frames 60 to 119 stand still, 120 to 179 walk
        // again.
        anim.SetBool("walk", frame % 120 < 60);
        // "die" fires at frames 90, 180 and so on, and "idle" 45 frames after each, so a walker
        // that went down is called back before the next "die".
        if (frame % 90 == 0) anim.SetTrigger("die");
        if (frame % 90 == 45) anim.SetTrigger("idle");
    }
};

std::shared_ptr<AnimatorController> PlayerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("walk").AddTrigger("idle").AddTrigger("die");
    c->AddState("idle").AddState("walk", 0.8f).AddState("die", 1.0f, false);
    c->AddAnyStateTransition("die", {AnimatorCondition::If("die")}, 0.1f);
    c->AddTransition("idle", "walk", {AnimatorCondition::If("walk")}, 0.2f);
    c->AddTransition("walk", "idle", {AnimatorCondition::IfNot("walk")}, 0.2f);
    // The one transition that leaves "die". "walk" alone cannot lead out of it, so the walker
    // stays there until Driver sets "idle".
    c->AddTransition("die", "idle", {AnimatorCondition::If("idle")}, 0.2f);
    return c;
}

// Kerbs alternate sides, x = -7 for even i and 7 for odd, with z running from 0 to 98. The floor
// box is 1 high and centred at y = -0.5, which puts its top at y = 0, where the kerbs stand.
void BuildStreet(Scene& scene) {
    for (int i = 0; i < 50; ++i) {
        GameObject& box = scene.CreateObject("kerb");
        box.transform().SetPosition({(i % 2 ? 7.0f : -7.0f), 0.5f, i * 2.0f});
        box.AddComponent<BoxCollider>(glm::vec3(2, 1, 2));
    }
    GameObject& floor = scene.CreateObject("street");
    floor.transform().SetPosition({0, -0.5f, 50});
    floor.AddComponent<BoxCollider>(glm::vec3(12, 1, 100));
}

void BuildEffects(Scene& scene) {
    ParticleSettings confetti;
    confetti.looping = true;
    // At 60 particles a second living 2.5 s, about 150 are alive at once, so the cap of 200 is not
    // what limits the effect.
    confetti.emissionRate = 60;
    confetti.maxParticles = 200;
    confetti.lifetime = 2.5f;
    confetti.spreadAngle = 60;
    confetti.gravityModifier = 0.3f;
    for (int i = 0; i < 4; ++i) {
        GameObject& o = scene.CreateObject("win");
        o.transform().SetPosition({-3.0f + 2.0f * i, 1, 90});
        o.transform().SetEulerAngles({-90, 0, 0});
        o.AddComponent<ParticleEffect>(confetti).Play();
    }
    ParticleSettings water;
    water.looping = true;
    // 40 a second for 1.5 s gives at most about 60 alive, below the cap of 100, and fewer when
    // hits kill some early.
    water.emissionRate = 40;
    water.maxParticles = 100;
    water.lifetime = 1.5f;
    water.startSpeed = 6;
    water.spreadAngle = 10;
    water.gravityModifier = 1;
    water.collides = true;
    water.onHit = ParticleHitResponse::Kill;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = scene.CreateObject("waterleak");
        o.transform().SetPosition({-5, 1, 20.0f + 30 * i});
        o.transform().SetEulerAngles({-30, 90, 0});
        o.AddComponent<ParticleEffect>(water).Play();
    }
}

void BuildWalkers(Scene& scene) {
    // One controller is shared by all 20 animators. Their drivers all count from 0, so the
    // triggers fire on the same tick for every walker and that frame carries the whole cost.
    auto controller = PlayerController();
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene.CreateObject("walker");
        Animator& a = o.AddComponent<Animator>(controller);
        o.AddComponent<Driver>(a);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& o = scene.CreateObject("Gangster");
        o.transform().SetPosition({0, 0, i * 10.0f});
        auto& f = o.AddComponent<PathFollower>(PathFollower::Settings{2, true, true});
        f.SetWaypoints({{-4, 0, i * 10.0f}, {4, 0, i * 10.0f + 2}, {0, 0, i * 10.0f + 5}});
    }
}

void BM_EffectsFrame(benchmark::State& state) {
    Log::SetStdout(false);
    Scene scene;
    BuildStreet(scene);
    BuildEffects(scene);
    BuildWalkers(scene);
    for (int i = 0; i < 600; ++i) scene.Tick(1.0f / 60);  // warm: pools full, records wrapped
    // Read after the warm-up, so building the scene and filling the pools stay out of the
    // per-frame figure.
    const long before = bench_support::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        ++frames;
    }
    // The right side of an assignment is evaluated first, so the map entry made for this counter
    // is not in the count.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::HeapAllocations() - before) / frames;
    // A single snapshot after the timed loop, which shows how much particle load the last frame
    // carried without adding to the measured time.
    long live = 0;
    for (const auto& object : scene.objects()) {
        if (auto* e = object->GetComponent<ParticleEffect>())
            live += static_cast<long>(e->particles().size());
    }
    state.counters["live_particles"] = static_cast<double>(live);
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
