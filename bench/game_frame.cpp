// One frame of the whole game (physics, hazards, player, screens, effects; no rendering) with the
// largest street of levels 10 to 60 built, the player walking through it. Target: under 1 ms of
// CPU per frame, and no heap allocation per frame once warm; the counters tell how many frames
// allocate at all (hazards that make bodies or start routines on a zone report do).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "CountingAllocator.hpp"
#include "ProcessMemory.hpp"
#include "WalkingGame.hpp"
#include "app/GameSession.hpp"
#include "content/Finish.hpp"
#include "content/MainScene.hpp"
#include "flow/GameManager.hpp"
#include "hazards/RefId.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/Log.hpp"
#include "player/PlayerController.hpp"

namespace {

// The level of 10 to 60 whose street has the most blocks.
int LargestLevel() {
    platform::Scene scene;
    auto& map = scene.CreateObject("Map").AddComponent<game::MapCreator>();
    map.win_Prefab = &content::Finish::Template();
    map.blocks = content::MainScene::StreetBlocks();
    int best = 10;
    std::size_t most = 0;
    for (int level = 10; level <= 60; ++level) {
        map.create(level);
        if (map.environment->children().size() > most) {
            most = map.environment->children().size();
            best = level;
        }
        map.Reset();
        scene.Tick(1.0f / 60);
    }
    return best;
}

float FarEnd(const platform::GameObject& env) {
    float z = 0;
    for (const platform::GameObject* child : env.children()) z = std::max(z, child->transform().position().z);
    return z;
}

// Signs dropped by the street's gantries that are still about.
int SignsAbout(const platform::Scene& scene) {
    int signs = 0;
    for (const auto& object : scene.objects()) {
        const auto* mark = object->GetComponent<game::RefId>();
        signs += mark && mark->Id == "fallingobj" && !object->isRemoved() ? 1 : 0;
    }
    return signs;
}

// 0: the level's own street; N: the same grown to N blocks with hazard blocks after its own.
void BM_GameFrame(benchmark::State& state) {
    platform::Log::SetStdout(false);
    const int level = LargestLevel();
    bench_support::WalkingGame game(level);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    app::GameSession& session = game.session();
    auto& player = *game::PlayerController::_instance;
    game::MapCreator& map = *game::GameManager::_instance->Map;
    if (state.range(0) > 0) bench_support::LayHazardBlocks(map, static_cast<std::size_t>(state.range(0)));
    // Warm: one walk to the finish fills every pool and gives every template a copy to reuse;
    // the timed frames then walk the street again from its start.
    const float finishZ = FarEnd(*map.environment);
    while (player.transform().position().z < finishZ - 10) session.Tick();
    const glm::vec3 p = player.transform().position();
    player.transform().SetPosition({p.x, p.y, 0});
    // The push inbox lists its folder until the folder has been quiet for a wall second, as it
    // has been a second into any real session; this run is far faster than real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (int i = 0; i < 60; ++i) session.Tick();

    const long before = bench_support::HeapAllocations();
    long frames = 0;
    long framesAllocating = 0;
    for (auto _ : state) {
        const long atStart = bench_support::HeapAllocations();
        session.Tick();
        ++frames;
        framesAllocating += bench_support::HeapAllocations() != atStart ? 1 : 0;
    }
    const long heap = bench_support::HeapAllocations() - before;
    const auto& env = map.environment;
    state.counters["level"] = level;
    state.counters["signs_about"] = SignsAbout(game.scene());
    state.counters["peak_mb"] = bench_support::PeakMegabytes();
    state.counters["blocks"] = env ? static_cast<double>(env->children().size()) - 1 : -1;
    state.counters["player_z"] = player.transform().position().z;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(heap) / static_cast<double>(frames) : 0;
    // Frames that allocate at all: those where a hazard makes a body or starts a timed routine.
    state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
}

// 25 s of game time after the warm-up: the street is still there at the end. A street grown past
// 45 blocks once set a signs gantry dropping signs without end.
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(64)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
