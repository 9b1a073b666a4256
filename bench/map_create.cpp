// MapCreator.create for levels 10 to 60 with the main scene's blocks and finish: the time to build
// one street (the largest one is the target: under 2 ms), its block count, and the heap use.
#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "content/Finish.hpp"
#include "content/MainScene.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace {

struct Builder {
    platform::Scene scene;
    game::MapCreator* map = nullptr;

    Builder() {
        platform::GameObject& object = scene.CreateObject("Map");
        object.transform().SetPosition(glm::vec3(0, 0, 8));
        map = &object.AddComponent<game::MapCreator>();
        map->win_Prefab = &content::Finish::Template();
        map->blocks = content::MainScene::StreetBlocks();
    }
    int Blocks() const { return static_cast<int>(map->environment->children().size()) - 1; }
    void Clear() {
        map->Reset();
        scene.Tick(1.0f / 60);  // the street goes at the end of the frame
    }
};

void BM_MapCreate(benchmark::State& state) {
    platform::Log::SetStdout(false);
    const int level = static_cast<int>(state.range(0));
    Builder builder;
    builder.map->create(level);  // warm: meshes and physics shapes made once
    const int blocks = builder.Blocks();
    builder.Clear();
    long made = 0;
    long heap = 0;
    for (auto _ : state) {
        const long before = bench_support::HeapAllocations();
        builder.map->create(level);
        heap += bench_support::HeapAllocations() - before;
        ++made;
        state.PauseTiming();
        builder.Clear();
        state.ResumeTiming();
    }
    state.counters["blocks"] = blocks;
    state.counters["allocs_per_street"] = made ? static_cast<double>(heap) / static_cast<double>(made) : 0;
}

BENCHMARK(BM_MapCreate)->DenseRange(10, 60, 1)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
